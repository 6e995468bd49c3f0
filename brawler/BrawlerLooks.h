#pragma once
// The three fighter looks a player can pick: the engine's humanoid looks with a helmet, a hood
// and a crest. Their index travels in JOIN, JOIN_SUCCESS and SPAWN_PLAYER and dresses the
// fighter, its ragdoll and its portrait alike.
#include <array>
#include <optional>
#include <string_view>

namespace GangFighter {

struct BrawlerLook {
    std::string_view name;  // as the chooser shows it
    int figureLook;         // engine::FigureLookAt index
};

inline constexpr int kLookCount = 3;

inline constexpr std::array<BrawlerLook, kLookCount> kLooks = {{
    {"Knight", 0},   // helmet
    {"Rogue", 1},    // hood
    {"Warrior", 2},  // crest
}};

/// The look a look field names: exactly one digit "0" to "2"; none otherwise.
std::optional<int> ReadLookIndex(std::string_view text);
/// The look to dress a fighter in: a known index as it is, anything else look 0.
int LookOrFirst(int index);

}  // namespace GangFighter
