#pragma once
// Builds every pool screen on one canvas for the scene: the lobby, the game screen, the timed
// message and the log line over both, the how-to-play panel, the concede question, the loading
// image and the alert dialog, with the screens' sounds. The scene sets the manager's seams
// (onPlay, onConcede, the power bar's release) once it has the network manager and game flow.

namespace engine {
class World;
}

namespace Pool {

class PoolCanvasManager;

inline constexpr const char* kCanvasObject = "PoolCanvas";

/// Builds the screens into `world` (inside a build of its own, so Awake finds every field set,
/// or inside the caller's) and returns their manager.
PoolCanvasManager& BuildPoolScreens(engine::World& world);

}  // namespace Pool
