#pragma once

#include <cstddef>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace engine {

// A strip of connected segments drawn as a ribbon that faces the camera.
class LineRenderer : public Component {
  public:
    bool useWorldSpace = true;  // else the points are in the object's local space
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) {
        positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vec3(0.0f));
    }
    // Out-of-range indices are ignored, as a renderer should never end a game.
    void SetPosition(int index, const Vec3& point) {
        if (index >= 0 && index < positionCount())
            positions_[static_cast<std::size_t>(index)] = point;
    }
    Vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)]
                                                     : Vec3(0.0f);
    }
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }

  private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
