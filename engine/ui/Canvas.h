#pragma once
// The root of a UI tree: a screen overlay, shown or hidden as a whole with its object's active
// flag. Sizes are given for a reference resolution and scale with the screen.
#include "Component.h"
#include "Math.h"

namespace engine {

class Canvas : public Component {
  public:
    /// Higher orders draw later and take pointer events first.
    int sortingOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// Scale from reference pixels to screen pixels (the smaller of width and height ratios).
    float scaleFactor() const;
};

}  // namespace engine
