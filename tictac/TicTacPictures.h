#pragma once
// The pictures of the tic-tac-toe scene, drawn in code: the three faces of a cell. Cells are
// drawn larger than they show, so they stay crisp when scaled up.
#include <memory>

#include "Math.h"

namespace engine {
class Picture;
}

namespace TicTac::Pictures {

inline constexpr int kCellPixels = 256;

/// The colours the scene is made of; tests look for them on screen.
inline const engine::Color kBackground = engine::Color::Rgb(18, 22, 36);
inline const engine::Color kCellFace = engine::Color::Rgb(40, 50, 78);
inline const engine::Color kCellEdge = engine::Color::Rgb(96, 116, 170);
inline const engine::Color kSquareMark = engine::Color::Rgb(255, 138, 92);
inline const engine::Color kXMark = engine::Color::Rgb(84, 206, 226);
inline const engine::Color kDialogBox = engine::Color::Rgb(236, 240, 250);
inline const engine::Color kDialogText = engine::Color::Rgb(26, 32, 52);
/// The bar across the three cells of a won game's line, on the lobby's small board.
inline const engine::Color kWinLine = engine::Color::Rgb(255, 222, 89);

/// An empty cell: a raised tile with a bright edge and a faint centre dot, so it reads as a
/// button.
std::shared_ptr<const engine::Picture> EmptyCell();
/// A cell showing O.
std::shared_ptr<const engine::Picture> SquareCell();
/// A cell showing X.
std::shared_ptr<const engine::Picture> XCell();
/// A thick bar with round ends from `from` to `to` (fractions of the picture's width and
/// height), drawn a little past both points so that it runs across the end cells; the rest is
/// transparent.
std::shared_ptr<const engine::Picture> WinLine(engine::Vec2 from, engine::Vec2 to);

}  // namespace TicTac::Pictures
