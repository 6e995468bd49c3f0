#pragma once
// The shooter's lobby: on the left a card with the title, what to do, the name field, the
// search status, Play and the controls; on the right the gunner carousel, whose figure stands
// on a stage seen by a camera of its own. Upright, the carousel sits above the card.

namespace engine {
class GameObject;
}

namespace Shooter2D {

class ShooterCanvasManager;

/// The controls, as the lobby shows them.
extern const char* const kControlsText;

/// Builds "HUDLobby" in `canvas` with the carousel (its ButtonChooseManager on `canvas`) and the
/// preview stage, and hands them to `screens`.
void BuildLobby(engine::GameObject& canvas, ShooterCanvasManager& screens);

}  // namespace Shooter2D
