#pragma once
// The shooter's game screen over the level: each player's panel in a top corner (face, name,
// health as number and bar; the local one with the ammo left), the hit marker over the other
// player's face, and the on-screen buttons in an overlay of their own.

namespace engine {
class GameObject;
}

namespace Shooter2D {

class ShooterCanvasManager;

/// Builds "gameCanvas" in `canvas` and hands its widgets to `screens`.
void BuildGameScreen(engine::GameObject& canvas, ShooterCanvasManager& screens);
/// Builds "mobileButtons" in `canvas` (hidden until the game screen opens) and hands the
/// buttons to `screens`.
void BuildMobileButtons(engine::GameObject& canvas, ShooterCanvasManager& screens);

}  // namespace Shooter2D
