#pragma once
// The pool lobby (title, a row of balls, what to do, the search status, play and how to play)
// and the how-to-play panel over it. Centred on a landscape screen, one column upright.

namespace engine {
class GameObject;
}

namespace Pool {

class PoolCanvasManager;

/// The rules as this game plays them, and how to aim and shoot.
extern const char* const kHowToPlayText;

/// Builds "HUDLobby" in `canvas` and hands its widgets to `screens`.
void BuildLobby(engine::GameObject& canvas, PoolCanvasManager& screens);
/// Builds "howToPlayPanel" in `canvas` (hidden until opened) and hands it to `screens`.
void BuildHowToPlayPanel(engine::GameObject& canvas, PoolCanvasManager& screens);

}  // namespace Pool
