#pragma once
// The five gunners a player can pick in the lobby. Their index travels in the join and respawn
// messages and picks the figure's colouring, the face picture and the name shown.
#include <array>
#include <optional>
#include <string_view>

namespace Shooter2D {

struct Gunner {
    std::string_view name;            // as the carousel shows it
    std::string_view previewTrigger;  // the preview figure's animator trigger
    int palette;                      // engine::Figure2DPalette index
};

inline constexpr int kGunnerCount = 5;

inline constexpr std::array<Gunner, kGunnerCount> kGunners = {{
    {"Gunner Black", "IsBlack", 0},
    {"Gunner Blue", "IsBlue", 1},
    {"Gunner Green", "IsGreen", 2},
    {"Gunner  Red", "IsRed", 3},  // two blanks, as players have always seen it
    {"Gunner Yellow", "IsYellow", 4},
}};

/// The avatar index an avatar field names: exactly one digit "0" to "4"; none otherwise.
std::optional<int> ReadAvatarIndex(std::string_view text);

}  // namespace Shooter2D
