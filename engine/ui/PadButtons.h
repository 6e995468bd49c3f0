#pragma once
// The round on-screen control buttons of a game played by thumbs: each placed by its centre
// from a bottom corner of the screen, with its own place on an upright screen, and marked by
// a label or by a chevron. They are held during play, so the keys and the gamepad never move
// the focus onto them, and they do nothing of their own on a click: the game adds the press
// and release its player needs.
#include <optional>

#include "GameObject.h"
#include "Math.h"

namespace engine::ui {

struct PadButton {
    const char* name;
    const char* label;
    float side;  // 0: bottom left, 1: bottom right
    float size;
    Vec2 centre;  // reference pixels from that corner, up negative
    float uprightSize;
    Vec2 uprightCentre;
    int chevron;  // its quarter turns from pointing right; -1: the label instead
    Color colour;
};

/// How a pad's buttons are marked.
struct PadMarks {
    float fontSize = 26.0f;
    Color chevron{1, 1, 1, 1};
    /// Unset, false and 0: the button's own label colour, weight and upright size stay.
    std::optional<Color> label = std::nullopt;
    bool boldLabel = false;
    float uprightFontSize = 0.0f;
};

/// The button `key` under `pad`, round, coloured and placed; its chevron is "<name>Arrow".
GameObject& MakePadButton(GameObject& pad, const PadButton& key, const PadMarks& marks);

}  // namespace engine::ui
