#pragma once
// Turns its object (a camera) slowly round a point, at a fixed distance and height, always
// looking at the point: a living view behind menus.
#include "Component.h"
#include "Math.h"

namespace engine {

class OrbitCamera : public Component {
  public:
    Vec3 centre{0.0f};
    /// Distance from the centre along the ground, and height above it.
    float radius = 20.0f;
    float height = 10.0f;
    /// Turning speed; negative turns the other way.
    float degreesPerSecond = 5.0f;
    /// Where on the circle it is, in degrees: 0 looks along +z from the -z side, 90 along +x.
    float angle = 0.0f;

    /// Puts the camera at `angle` on its circle, looking at the centre.
    void Place();

    void Awake() override { Place(); }
    void LateUpdate() override;
};

}  // namespace engine
