#pragma once
// Builds every shooter screen on one canvas for the scene: the on-screen buttons, the lobby with
// its carousel and preview stage, the game screen, the timed message and the log line, the
// loading image, the alert with the round's end, and the damage flash over everything, with the
// screens' sounds. The scene sets the manager's seams (onPlay, ammoLeft, SetPadKeyTarget) once
// it has the network manager and the local gunner.

namespace engine {
class World;
}

namespace Shooter2D {

class ShooterCanvasManager;

inline constexpr const char* kCanvasObject = "ShooterCanvas";

/// Builds the screens into `world` (inside a build of its own, so Awake finds every field set,
/// or inside the caller's) and returns their manager.
ShooterCanvasManager& BuildShooterScreens(engine::World& world);

}  // namespace Shooter2D
