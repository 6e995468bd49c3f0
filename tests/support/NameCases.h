#pragma once
// What a game's name field keeps of the name in the settings and of what is typed into it,
// and the name the game sends with it: printable ASCII without ':', at most 16 characters,
// spaces at the ends kept in the field but not sent. The same cases for every game.
#include <string>
#include <vector>

namespace testsupport {

struct NameCase {
    const char* settings;
    std::vector<std::string> typed;  // typed into the field after it starts
    const char* field;
    const char* sent;  // empty: the game's own name for a player who typed none
};

inline const std::vector<NameCase>& NameFieldCases() {
    static const std::vector<NameCase> cases = {
        {"Ada", {}, "Ada", "Ada"},
        {"", {}, "", ""},
        {"  ", {}, "", ""},
        {"Zoë Ann", {}, "Zo Ann", "Zo Ann"},
        {"Bartholomew Longname", {}, "Bartholomew Long", "Bartholomew Long"},
        {"", {"a:b:c"}, "abc", "abc"},
        {"", {"  Bo  "}, "  Bo  ", "Bo"},
        {"", {":::"}, "", ""},
        {"", {"tab\there"}, "tabhere", "tabhere"},
        {"Ada", {" Lovelace the first"}, "Ada Lovelace the", "Ada Lovelace the"},
    };
    return cases;
}

}  // namespace testsupport
