#pragma once
// A widget's rectangle, anchored to its parent's rectangle. Coordinates are screen pixels
// from the top left (y down); anchors are fractions of the parent rectangle, offsets are in
// the canvas's reference pixels and scale with the canvas.
#include <optional>

#include "Component.h"
#include "Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

class Canvas;

/// Where a rectangle sits in its parent: anchors and offsets as RectTransform's.
struct Placement {
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 offsetMin{0.0f, 0.0f};
    Vec2 offsetMax{0.0f, 0.0f};
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 offsetMin{0.0f, 0.0f};  // from the anchored top-left corner
    Vec2 offsetMax{0.0f, 0.0f};  // from the anchored bottom-right corner
    /// The placement used while the screen is upright; without one the fields above apply.
    std::optional<Placement> upright;

    /// Fills the parent, inset by `margin` reference pixels on every side.
    RectTransform& Stretch(float margin = 0.0f);
    /// A fixed size, placed at `anchor` of the parent with its matching point at `anchor`,
    /// moved by `offset` (e.g. anchor (0.5, 1) with offset (0, -20): bottom centre, 20 up).
    RectTransform& Place(const Vec2& anchor, const Vec2& size, const Vec2& offset = {0, 0});
    /// Stretch, for an upright screen only (in the upright reference's pixels).
    RectTransform& StretchUpright(float margin = 0.0f);
    /// Place, for an upright screen only (in the upright reference's pixels).
    RectTransform& PlaceUpright(const Vec2& anchor, const Vec2& size, const Vec2& offset = {0, 0});
    /// The placement in force on the screen as it is now.
    Placement placement() const;

    /// The rectangle on screen, in pixels.
    Rect screenRect() const;
    /// The canvas this widget belongs to, or null.
    Canvas* canvas() const;

  private:
    void Assign(const Placement& placement);
};

}  // namespace engine
