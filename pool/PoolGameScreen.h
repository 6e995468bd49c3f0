#pragma once
// The pool game screen over the table: the header with this player's group, the two players'
// names with their rows of balls still on the table, the concede button, the power bar and the
// footer. Rows at the top corners and the bar at the right edge on a landscape screen; rows
// stacked at the top, concede at the bottom upright.

namespace engine {
class GameObject;
}

namespace Pool {

class PoolCanvasManager;

/// Builds "gameCanvas" in `canvas` and hands its widgets to `screens`.
void BuildGameScreen(engine::GameObject& canvas, PoolCanvasManager& screens);

}  // namespace Pool
