#pragma once
// The colours a game's screens are made of. The defaults are the arcade's own look (the
// launcher and the ping demo); a game with a look of its own names only what differs:
//
//     const engine::ui::Theme kTheme{.card = Color::Rgb(30, 37, 58), .shade = {0, 0, 0, 0.62f}};
//
// Screenshot checks look for some of these colours on screen, so a change here shows in them.
#include "Math.h"

namespace engine::ui {

struct Theme {
    Color background = Color::Rgb(16, 20, 32);  // behind everything else
    Color card = Color::Rgb(30, 36, 54);        // what a screen's content sits on
    Color title{1.0f, 1.0f, 1.0f, 1.0f};
    Color text{1.0f, 1.0f, 1.0f, 1.0f};        // plain text on a card
    Color hint = Color::Rgb(186, 194, 214);    // explanations and key hints
    Color status = Color::Rgb(110, 214, 150);  // the line that says what is going on
    Color shade{0.0f, 0.0f, 0.0f, 0.6f};       // darkens the screen below an overlay
    Color dialogBox = Color::Rgb(44, 52, 76);
    Color dialogText{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
