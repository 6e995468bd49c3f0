#pragma once
// The look of the shooter's screens: a night sky of deep indigo with steel panels and the
// orange of a muzzle flash, so the screens sit well over the level. Screenshot checks look
// for these colours.
#include "Math.h"
#include "ui/Theme.h"

namespace Shooter2D {

inline const engine::ui::Theme kTheme{.background = engine::Color::Rgb(18, 20, 42),
                                      .card = engine::Color::Rgb(34, 38, 66),
                                      .title = engine::Color::Rgb(255, 244, 222),
                                      .text = engine::Color::Rgb(240, 240, 248),
                                      .hint = engine::Color::Rgb(176, 184, 214),
                                      .status = engine::Color::Rgb(255, 190, 92),
                                      .shade = {0.0f, 0.0f, 0.0f, 0.6f},
                                      .dialogBox = engine::Color::Rgb(40, 44, 76),
                                      .dialogText = engine::Color::Rgb(255, 244, 222)};
/// The play button: a muzzle flash's orange.
inline const engine::Color kPlayButton = engine::Color::Rgb(226, 104, 36);
/// The carousel's arrows and the alert's close: steel blue.
inline const engine::Color kSteelButton = engine::Color::Rgb(64, 82, 140);
/// The stage the lobby's gunner stands on, a shade lighter than the card.
inline const engine::Color kStage = engine::Color::Rgb(46, 52, 92);
/// The panels behind each player's face, name and health over the level.
inline const engine::Color kPlayerPanel = engine::Color::Rgb(14, 16, 34, 0.8f);
/// Health bars: the bar's track, and the fill from full to nearly gone.
inline const engine::Color kBarTrack = engine::Color::Rgb(255, 255, 255, 0.14f);
inline const engine::Color kHealthHigh = engine::Color::Rgb(92, 210, 110);
inline const engine::Color kHealthMid = engine::Color::Rgb(246, 196, 64);
inline const engine::Color kHealthLow = engine::Color::Rgb(232, 64, 56);
/// The on-screen buttons: see-through, so the level shows through them.
inline const engine::Color kPadButton = engine::Color::Rgb(255, 255, 255, 0.18f);
inline const engine::Color kFireButton = engine::Color::Rgb(226, 104, 36, 0.55f);
/// The backing of the timed message over the level.
inline const engine::Color kMessageBacking = engine::Color::Rgb(14, 16, 34, 0.86f);
/// The hit marker's ticks.
inline const engine::Color kHitMarker = engine::Color::Rgb(255, 248, 232);

}  // namespace Shooter2D
