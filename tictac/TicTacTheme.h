#pragma once
// The look of the tic-tac-toe screens: darker and cooler than the arcade's own, with a light
// dialog. Screenshot checks look for these colours.
#include "Math.h"
#include "tictac/TicTacPictures.h"
#include "ui/Theme.h"

namespace TicTac {

inline const engine::ui::Theme kTheme{.background = Pictures::kBackground,
                                      .card = engine::Color::Rgb(30, 37, 58),
                                      .title = engine::Color::Rgb(246, 248, 255),
                                      .hint = engine::Color::Rgb(184, 194, 218),
                                      .status = engine::Color::Rgb(112, 220, 156),
                                      .shade = {0.0f, 0.0f, 0.0f, 0.62f},
                                      .dialogBox = Pictures::kDialogBox,
                                      .dialogText = Pictures::kDialogText};
inline const engine::Color kHostButton = engine::Color::Rgb(44, 150, 104);
/// The line that says something went wrong for this player (the host left).
inline const engine::Color kNotice = engine::Color::Rgb(255, 184, 120);

}  // namespace TicTac
