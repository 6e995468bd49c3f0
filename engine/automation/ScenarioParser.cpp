#include "automation/ScenarioParser.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "automation/Compare.h"
#include "automation/ScenarioTokens.h"

namespace engine {
namespace {

// A bad line; caught once per line and turned into "source:line: message".
struct LineError {
    std::string message;
};

// Never returns, so callers can dereference an optional right after `if (!value) Fail(...)`.
[[noreturn]] void Fail(std::string message) {
    throw LineError{std::move(message)};
}

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The words of one line after its verb, taken front to back.
class Words {
  public:
    Words(std::vector<ScenarioWord> words, std::string verb)
        : words_(std::move(words)), verb_(std::move(verb)) {}

    bool empty() const { return next_ >= words_.size(); }
    // Null at the end of the line. The pointer stays valid after Take, which only moves next_ and
    // leaves words_ as it is; TakeComparison relies on this for its message.
    const ScenarioWord* Peek() const { return empty() ? nullptr : &words_[next_]; }
    /// Whether the next word is this bare keyword (not quoted).
    bool NextIs(std::string_view keyword) const { return IsKeyword(next_, keyword); }
    bool NextButOneIs(std::string_view keyword) const { return IsKeyword(next_ + 1, keyword); }
    // `what` completes the message when the line ends too early, as in "click needs a widget
    // name".
    ScenarioWord Take(std::string_view what) {
        if (empty()) Fail(verb_ + " needs " + std::string(what));
        return words_[next_++];
    }
    std::string TakeText(std::string_view what) { return Take(what).text; }
    /// Every remaining word, joined by single spaces.
    std::string TakeRest(std::string_view what) {
        std::string joined = TakeText(what);
        while (!empty()) joined += " " + words_[next_++].text;
        return joined;
    }
    // Leftover words are an error, so a misspelt option is reported instead of being ignored.
    void ExpectEnd() const {
        if (!empty()) Fail("unexpected " + Quote(words_[next_].text) + " after " + verb_);
    }
    const std::string& verb() const { return verb_; }

  private:
    // The bounds check lets NextButOneIs ask past the end of the line. Quoted words never count as
    // keywords, so a text can be the word "timeout" when it is quoted.
    bool IsKeyword(size_t at, std::string_view keyword) const {
        return at < words_.size() && !words_[at].quoted && words_[at].text == keyword;
    }

    std::vector<ScenarioWord> words_;
    size_t next_ = 0;
    std::string verb_;
};

double NumberOrFail(std::string_view text, std::string_view what) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) Fail(Quote(text) + " is not a number (" + std::string(what) + ")");
    return *value;
}

// "1.5s", "200ms", "2", or a number followed by a unit word ("2 s", "200 ms").
double TakeSeconds(Words& words, std::string_view what) {
    const std::string written = words.TakeText(what);
    std::string_view number = written;
    double perSecond = 1.0;
    // "ms" has to be tested before "s", which it also ends in: "200ms" would otherwise leave
    // "200m", which is not a number.
    if (number.ends_with("ms")) {
        number.remove_suffix(2);
        perSecond = 1000.0;
    } else if (number.ends_with("s")) {
        number.remove_suffix(1);
    } else if (words.NextIs("s") || words.NextIs("seconds")) {
        // A unit word is looked for only when the number has no suffix. In `wait 2s s` the second
        // s is therefore left over, and ExpectEnd refuses it.
        words.Take("a unit");
    } else if (words.NextIs("ms")) {
        words.Take("a unit");
        perSecond = 1000.0;
    }
    const std::optional<double> value = ParseNumber(number);
    if (!value) Fail(Quote(written) + " is not a number of seconds (" + std::string(what) + ")");
    if (*value < 0.0) Fail(Quote(written) + " is negative");
    // perSecond is how many of the unit make one second, so "200ms" gives 200 / 1000 = 0.2.
    return *value / perSecond;
}

double TakeTimeout(Words& words) {
    const double seconds = TakeSeconds(words, "seconds after timeout");
    // TakeSeconds refuses only negative numbers, so a timeout of "0s" has to be caught here.
    if (seconds <= 0.0) Fail("a timeout must be more than 0 seconds");
    return seconds;
}

long long TakeCount(Words& words, std::string_view what) {
    const std::string text = words.TakeText(what);
    const double value = NumberOrFail(text, what);
    // The value is checked as a double before the cast, and the upper bound keeps the cast in
    // range. "1e3" passes as 1000, while "2.5" and "0" fail.
    if (value < 1.0 || value != std::floor(value) || value > 1e9)
        Fail(Quote(text) + " is not a whole number of at least 1 (" + std::string(what) + ")");
    return static_cast<long long>(value);
}

std::string TakeKey(Words& words) {
    std::string key = words.TakeText("a key name, such as escape or space");
    for (char& c : key) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            // The first capital found ends the parse, with the whole key in lower case as the
            // suggestion: Escape is answered with 'escape'.
            std::string lower = key;
            for (char& l : lower)
                l = static_cast<char>(std::tolower(static_cast<unsigned char>(l)));
            Fail("key names are lower case: " + Quote(lower) + ", not " + Quote(key));
        }
    }
    return key;
}

// "X,Y" in screen pixels, or a widget name.
PointerSpot TakeSpot(Words& words, std::string_view what) {
    const ScenarioWord word = words.Take(what);
    PointerSpot spot;
    const size_t comma = word.text.find(',');
    // Quoting is how a widget with a comma in its name can be given, since an unquoted comma means
    // a point.
    if (word.quoted || comma == std::string::npos) {
        spot.widget = word.text;
        return spot;
    }
    const auto x = ParseNumber(std::string_view(word.text).substr(0, comma));
    // Splitting at the first comma leaves any other in the second half: "10,20,30" gives "10" and
    // "20,30", and the latter is refused as a number.
    const auto y = ParseNumber(std::string_view(word.text).substr(comma + 1));
    if (!x || !y) Fail(Quote(word.text) + " is not a point X,Y in pixels");
    spot.pixels = {static_cast<float>(*x), static_cast<float>(*y)};
    return spot;
}

// An operator word followed by a value, or just a value (then =). Named values may also
// carry the operator in front of the value: ">=1".
void TakeComparison(Words& words, Condition& condition, bool operatorMayBeGlued) {
    const ScenarioWord* first = words.Peek();
    // A quoted word is not taken as a separate operator, so `assert-text label "="` compares the
    // label with the text =.
    if (first && !first->quoted) {
        if (const auto op = ParseCompareOp(first->text)) {
            words.Take("an operator");
            condition.op = *op;
            condition.expected = words.TakeText("a value after " + first->text);
            // An ordering against something that is not a number could not hold, so it is refused
            // while parsing instead of failing during the run.
            if (IsOrdering(condition.op)) NumberOrFail(condition.expected, "compared by size");
            return;
        }
    }
    // With no operator word, condition.op keeps its default, Equal.
    condition.expected = words.TakeText("a value to compare with");
    if (operatorMayBeGlued) {
        // Longest operators first, so ">=1" is not read as ">" and "=1".
        for (const char* opText : {">=", "<=", "!=", "==", ">", "<", "="}) {
            if (condition.expected.starts_with(opText)) {
                // ">=1" matches ">=", loses two characters and leaves "1". The dereference relies
                // on ParseCompareOp knowing each operator in the list above, so a new one must be
                // added there too.
                condition.op = *ParseCompareOp(opText);
                condition.expected.erase(0, std::string_view(opText).size());
                break;
            }
        }
    }
    // Repeated here for the glued form, whose operator is known only after the loop: ">=abc" fails
    // at this point.
    if (IsOrdering(condition.op)) NumberOrFail(condition.expected, "compared by size");
}

struct ParseState {
    double& defaultTimeout;
    std::optional<double>& scenarioTimeout;
};

// Reads the condition of wait-* and assert-* steps ("wait-text" checks Subject::Text...).
void TakeCondition(Words& words, Step& step, Condition::Subject subject) {
    Condition& c = step.condition;
    c.subject = subject;
    const bool isValue = subject == Condition::Subject::Value;
    c.name = words.TakeText(isValue ? "a value name" : "a widget name");
    // Shown and Hidden take no comparison, so their op and expected keep the defaults.
    if (subject == Condition::Subject::Text || isValue) TakeComparison(words, c, isValue);
}

void TakeOptionalTimeout(Words& words, Step& step, const ParseState& state) {
    // Copied into the step at once, so a default-timeout line affects only the waits below it.
    step.timeout = state.defaultTimeout;
    if (words.NextIs("timeout")) {
        words.Take("timeout");
        step.timeout = TakeTimeout(words);
    }
}

using StepParser = std::function<void(Words&, Step&, ParseState&)>;

// Returns a parser instead of parsing, so that verbs differing only in their kind share one body.
// The kind is captured by value because the parser outlives this call.
StepParser WidgetStep(StepKind kind) {
    return [kind](Words& w, Step& s, ParseState&) {
        s.kind = kind;
        s.name = w.TakeText("a widget name");
    };
}

StepParser KeyStep(StepKind kind) {
    return [kind](Words& w, Step& s, ParseState&) {
        s.kind = kind;
        s.name = TakeKey(w);
    };
}

// Only waits read a timeout. After an assert's condition, the word timeout is left over and
// ExpectEnd rejects the line.
StepParser ConditionStep(Condition::Subject subject, bool waits) {
    return [subject, waits](Words& w, Step& s, ParseState& state) {
        s.kind = waits ? StepKind::WaitUntil : StepKind::Assert;
        TakeCondition(w, s, subject);
        if (waits) TakeOptionalTimeout(w, s, state);
    };
}

// Maps each step verb to its parser; the table is built once, on the first call. A parser has to
// set the kind itself, since a new Step starts as Log, and may leave extra words for the caller to
// refuse.
const std::map<std::string, StepParser, std::less<>>& StepParsers() {
    using S = Condition::Subject;
    static const std::map<std::string, StepParser, std::less<>> parsers = {
        {"click", WidgetStep(StepKind::Click)},
        {"press", WidgetStep(StepKind::Press)},
        {"release", WidgetStep(StepKind::Release)},
        {"type",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::Type;
             s.name = w.TakeText("an input field's name");
             s.text = w.TakeText("the text to type");
         }},
        {"hold-key", KeyStep(StepKind::HoldKey)},
        {"release-key", KeyStep(StepKind::ReleaseKey)},
        {"tap-key", KeyStep(StepKind::TapKey)},
        {"set-axis",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::SetAxis;
             s.name = w.TakeText("an axis name, such as Horizontal");
             const std::string value = w.TakeText("a value from -1 to 1");
             s.number = NumberOrFail(value, "an axis value");
             if (s.number < -1.0 || s.number > 1.0)
                 Fail("an axis value goes from -1 to 1, not " + value);
         }},
        {"clear-axis",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::ClearAxis;
             s.name = w.TakeText("an axis name, such as Horizontal");
         }},
        {"drag",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::Drag;
             s.from = TakeSpot(w, "where the drag starts (a widget or X,Y)");
             s.to = TakeSpot(w, "where the drag ends (a widget or X,Y)");
             // Stands unless the line gives its own count, which TakeCount holds to at least 1.
             s.frames = 10;
             if (w.NextIs("frames")) {
                 w.Take("frames");
                 s.frames = TakeCount(w, "frames to drag over");
             }
         }},
        {"wait",
         [](Words& w, Step& s, ParseState&) {
             // The unit decides the kind of step, so it is looked at before the number is taken:
             // in `wait 10 frames` the next word is 10 and the next but one is frames.
             if (w.NextButOneIs("frames") || w.NextButOneIs("frame")) {
                 s.kind = StepKind::WaitFrames;
                 s.frames = TakeCount(w, "frames to wait");
                 // Removes the unit, frame or frames, which the check above has already matched;
                 // left in place it would trip ExpectEnd.
                 w.Take("frames");
                 return;
             }
             s.kind = StepKind::WaitSeconds;
             s.number = TakeSeconds(w, "seconds or frames to wait (1.5s, 10 frames)");
         }},
        {"wait-text", ConditionStep(S::Text, true)},
        {"wait-shown", ConditionStep(S::Shown, true)},
        {"wait-hidden", ConditionStep(S::Hidden, true)},
        {"wait-value", ConditionStep(S::Value, true)},
        {"assert-text", ConditionStep(S::Text, false)},
        {"assert-shown", ConditionStep(S::Shown, false)},
        {"assert-hidden", ConditionStep(S::Hidden, false)},
        {"assert-value", ConditionStep(S::Value, false)},
        {"expect-quit",
         [](Words& w, Step& s, ParseState& state) {
             s.kind = StepKind::ExpectQuit;
             TakeOptionalTimeout(w, s, state);
         }},
        {"dump",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::Dump;
             if (!w.empty()) s.name = w.TakeText("a file");
             // A bare `dump` and `dump -` both end with an empty name.
             if (s.name == "-") s.name.clear();
         }},
        {"screenshot",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::Screenshot;
             s.name = w.TakeText("a file to write");
             if (w.NextIs("required")) {
                 w.Take("required");
                 s.required = true;
             }
         }},
        {"log",
         [](Words& w, Step& s, ParseState&) {
             s.kind = StepKind::Log;
             // Takes the whole line, so the text needs no quotes and nothing is left for ExpectEnd
             // to refuse.
             s.text = w.TakeRest("a text to log");
         }},
        {"quit", [](Words&, Step& s, ParseState&) { s.kind = StepKind::Quit; }},
    };
    return parsers;
}

// Settings that are not steps; true when the line was one.
bool TakeSetting(Words& words, ParseState& state) {
    if (words.verb() == "default-timeout") {
        state.defaultTimeout = TakeTimeout(words);
    } else if (words.verb() == "scenario-timeout") {
        state.scenarioTimeout = TakeTimeout(words);
    } else {
        return false;
    }
    words.ExpectEnd();
    return true;
}

std::string Trimmed(std::string_view line) {
    // Carriage returns are trimmed too, so a text with Windows line ends gives clean step texts
    // for messages.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = line.find_last_not_of(" \t\r");
    return std::string(line.substr(first, last - first + 1));
}

}  // namespace

bool ScenarioLineParser::Parse(std::string_view line, int lineNumber, Parsed& parsed,
                               std::string& error) {
    parsed = Parsed{};
    std::vector<ScenarioWord> words;
    if (!SplitScenarioLine(line, words, error)) return false;
    if (words.empty()) return true;
    if (words.front().quoted) {
        error = "a line starts with a step name, not a quoted text";
        return false;
    }
    const std::string verb = words.front().text;
    words.erase(words.begin());
    Words rest(std::move(words), verb);
    ParseState state{defaultTimeout_, parsed.scenarioTimeout};
    try {
        if (TakeSetting(rest, state)) return true;
        const auto& parsers = StepParsers();
        const auto parser = parsers.find(verb);
        if (parser == parsers.end()) Fail("unknown step " + Quote(verb));
        Step step;
        step.line = lineNumber;
        step.written = Trimmed(line);
        parser->second(rest, step, state);
        rest.ExpectEnd();
        parsed.step = std::move(step);
    } catch (const LineError& e) {
        error = e.message;
        return false;
    }
    return true;
}

bool ParseScenario(std::string_view text, const std::string& source, Scenario& scenario,
                   std::string& error) {
    scenario = Scenario{};
    scenario.source = source;
    ScenarioLineParser parser;
    ScenarioLineParser::Parsed parsed;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!parser.Parse(line, lineNumber, parsed, error)) {
            error = source + ":" + std::to_string(lineNumber) + ": " + error;
            return false;
        }
        if (parsed.step) scenario.steps.push_back(std::move(*parsed.step));
        if (parsed.scenarioTimeout) scenario.scenarioTimeout = *parsed.scenarioTimeout;
    }
    if (scenario.steps.empty()) {
        error = source + ": the scenario has no steps";
        return false;
    }
    return true;
}

}  // namespace engine
