/*
 * Cuts a scenario line into words in one pass, with a single index shared by the loops that skip
 * spaces, read a word and read a quoted run within it. Bare, escaped and quoted pieces that touch
 * join into one word. On an error, words holds just those finished before it.
 */
#include "automation/ScenarioTokens.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The character that `\c` stands for inside quotes, or 0 when there is none.
char QuotedEscape(char c) {
    // 0 can mean none because no known escape stands for a NUL.
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

}  // namespace

bool SplitScenarioLine(std::string_view line, std::vector<ScenarioWord>& words,
                       std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // Only a bare # at the start of a word begins a comment: a#b is one word, and \# or "#" is
        // text.
        if (i >= line.size() || line[i] == '#') break;
        ScenarioWord word;
        while (i < line.size() && !IsSpace(line[i])) {
            const char c = line[i];
            if (c == '\\') {
                if (i + 1 >= line.size()) {
                    error = "a backslash ends the line (write \\\\ for a backslash)";
                    return false;
                }
                word.text += line[i + 1];
                word.quoted = true;
                i += 2;
            } else if (c == '"') {
                // Kept from 0, so the message adds 1 for the column. An empty pair of quotes still
                // makes a word, with empty text.
                const size_t open = i++;
                word.quoted = true;
                bool closed = false;
                while (i < line.size()) {
                    const char q = line[i];
                    if (q == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    // A backslash that ends the line is taken as text here, and the line then
                    // fails as an unclosed quote.
                    if (q == '\\' && i + 1 < line.size()) {
                        const char meant = QuotedEscape(line[i + 1]);
                        if (meant == 0) {
                            error = std::string("unknown escape \\") + line[i + 1] +
                                    " in quotes (known: \\\" \\\\ \\n \\t)";
                            return false;
                        }
                        word.text += meant;
                        i += 2;
                    } else {
                        word.text += q;
                        ++i;
                    }
                }
                if (!closed) {
                    error =
                        "the quote opened at column " + std::to_string(open + 1) + " is not closed";
                    return false;
                }
            } else {
                word.text += c;
                ++i;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace engine
