#pragma once
// Splits one scenario line into words. Words are separated by spaces; "double quotes" keep
// spaces inside a word (with \" and \\ inside), a backslash outside quotes takes the next
// character as it is ("Receive\ pong"), and a word starting with # begins a comment.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScenarioWord {
    std::string text;
    bool quoted = false;  // some of it was in quotes or escaped: never an operator or keyword
};

/// The words of `line`; false with `error` set when a quote is left open or an escape is bad.
bool SplitScenarioLine(std::string_view line, std::vector<ScenarioWord>& words, std::string& error);

}  // namespace engine
