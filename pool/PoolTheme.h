#pragma once
// The look of the pool screens: the dark green of a club's baize with wood and cream, so the
// screens sit well over the table. Screenshot checks look for these colours.
#include "Math.h"
#include "ui/Theme.h"

namespace Pool {

inline const engine::ui::Theme kTheme{.background = engine::Color::Rgb(10, 30, 24),
                                      .card = engine::Color::Rgb(20, 52, 41),
                                      .title = engine::Color::Rgb(248, 244, 230),
                                      .text = engine::Color::Rgb(248, 244, 230),
                                      .hint = engine::Color::Rgb(192, 214, 200),
                                      .status = engine::Color::Rgb(246, 208, 116),
                                      .shade = {0.0f, 0.0f, 0.0f, 0.62f},
                                      .dialogBox = engine::Color::Rgb(244, 238, 224),
                                      .dialogText = engine::Color::Rgb(28, 36, 30)};
/// The play button: the cloth's own green, brighter.
inline const engine::Color kPlayButton = engine::Color::Rgb(40, 146, 86);
/// Secondary buttons (how to play, keep playing): the rails' wood.
inline const engine::Color kWoodButton = engine::Color::Rgb(128, 82, 46);
/// The concede button and its confirm: a muted red, so it is never pressed by mistake.
inline const engine::Color kConcedeButton = engine::Color::Rgb(158, 54, 48);
/// The strip behind each player's row of balls, so it reads over the table.
inline const engine::Color kRowStrip = engine::Color::Rgb(8, 22, 18, 0.78f);
/// The backing of the timed message over the table.
inline const engine::Color kMessageBacking = engine::Color::Rgb(8, 22, 18, 0.86f);

}  // namespace Pool
