#pragma once
// The program's front door: a menu of the games, help on playing over a local network,
// credits and quit, on the HUD's screens.

namespace engine {
class World;
}

namespace lanarcade {

/// The launcher's scene name; leaving a game opened from it comes back here.
inline constexpr const char* kLauncherScene = "launcher";

/// Prefix of each game's button; the game's id follows ("btnGame_ping").
inline constexpr const char* kGameButtonPrefix = "btnGame_";

void BuildLauncherScene(engine::World& world);

}  // namespace lanarcade
