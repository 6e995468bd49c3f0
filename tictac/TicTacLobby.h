#pragma once
// The tic-tac-toe lobby: how to play, the search status, the create-server and join buttons,
// and the last game's board with this run's score. Side by side on a landscape screen, stacked
// on an upright one.

namespace engine {
class GameObject;
}

namespace TicTac {

class TicTacCanvasManager;

/// Builds "HUDLobby" in `canvas` and hands its widgets to `screens`.
void BuildLobby(engine::GameObject& canvas, TicTacCanvasManager& screens);

}  // namespace TicTac
