#pragma once
// The root of a UI tree: a screen overlay, shown or hidden as a whole with its object's active
// flag. Sizes are given for a reference resolution and scale with the screen; a screen taller
// than wide (a phone held upright) scales by a narrower reference of its own, so that text
// stays readable there and widgets take their upright placements.
#include "Component.h"
#include "Math.h"

namespace engine {

class Canvas : public Component {
  public:
    /// Higher orders draw later and take pointer events first.
    int sortingOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    Vec2 uprightReferenceResolution{540.0f, 960.0f};
    /// Scale from reference pixels to screen pixels: the smaller of the width and height
    /// ratios to the reference that fits the screen's orientation.
    float scaleFactor() const;
    /// Whether the screen is taller than wide, so upright placements apply.
    static bool upright();
};

}  // namespace engine
