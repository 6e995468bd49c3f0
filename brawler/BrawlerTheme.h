#pragma once
// The look of the brawler's screens: a fight night in a warehouse, charcoal with ember red and
// the gold of a champion's belt, so the screens sit well over the lit arena. Screenshot checks
// look for these colours.
#include "Math.h"
#include "ui/Theme.h"

namespace GangFighter {

inline const engine::ui::Theme kTheme{.background = engine::Color::Rgb(20, 16, 22),
                                      .card = engine::Color::Rgb(38, 30, 38, 0.94f),
                                      .title = engine::Color::Rgb(255, 236, 204),
                                      .text = engine::Color::Rgb(244, 238, 236),
                                      .hint = engine::Color::Rgb(196, 180, 180),
                                      .status = engine::Color::Rgb(250, 196, 84),
                                      .shade = {0.0f, 0.0f, 0.0f, 0.62f},
                                      .dialogBox = engine::Color::Rgb(48, 36, 44),
                                      .dialogText = engine::Color::Rgb(255, 236, 204)};
/// The buttons that start a fight (new game, start, join): ember red.
inline const engine::Color kFightButton = engine::Color::Rgb(200, 52, 40);
/// The other menu buttons and the back controls: dark steel.
inline const engine::Color kSteelButton = engine::Color::Rgb(70, 74, 100);
/// The champion's gold: the chosen portrait's ring and the title's stripe.
inline const engine::Color kGold = engine::Color::Rgb(246, 190, 60);
/// The lobby frame behind the menus: a gradient from the top colour to the bottom one.
inline const engine::Color kLobbyTop = engine::Color::Rgb(58, 26, 30);
inline const engine::Color kLobbyBottom = engine::Color::Rgb(14, 12, 18);
/// The frame behind each portrait.
inline const engine::Color kPortraitBack = engine::Color::Rgb(60, 48, 56);
/// The panel behind the health display and the message over the arena.
inline const engine::Color kHudPanel = engine::Color::Rgb(16, 12, 18, 0.78f);
/// Health: the track, and the fill from full to nearly gone.
inline const engine::Color kBarTrack = engine::Color::Rgb(255, 255, 255, 0.16f);
inline const engine::Color kHealthHigh = engine::Color::Rgb(92, 210, 110);
inline const engine::Color kHealthMid = engine::Color::Rgb(246, 196, 64);
inline const engine::Color kHealthLow = engine::Color::Rgb(232, 64, 56);
/// The on-screen controls: see-through, so the arena shows through them, and dark, since pale
/// ones were lost on the sand-coloured floor.
inline const engine::Color kPadButton = engine::Color::Rgb(22, 16, 24, 0.46f);
inline const engine::Color kStickBase = engine::Color::Rgb(22, 16, 24, 0.34f);
inline const engine::Color kPunchButton = engine::Color::Rgb(200, 52, 40, 0.6f);
inline const engine::Color kKickButton = engine::Color::Rgb(226, 140, 36, 0.6f);
/// The arrows and labels on the on-screen controls.
inline const engine::Color kPadMark = engine::Color::Rgb(255, 246, 236);

}  // namespace GangFighter
