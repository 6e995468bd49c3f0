#pragma once
// Keeps the whole ground in sight: from behind and above on a wide screen, and from higher up,
// looking down more steeply, on an upright one, where the screen's width limits the view.
#include "Component.h"
#include "Math.h"

namespace BasicDemo {

class GroundCamera : public engine::Component {
  public:
    struct Pose {
        engine::Vec3 position;
        float pitchDegrees;  // down from the horizon
    };
    Pose wide{{0.0f, 17.0f, -13.5f}, 56.0f};
    Pose upright{{0.0f, 16.9f, -4.5f}, 79.0f};

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

    /// The pose for the screen as it is now.
    const Pose& current() const;

  private:
    void Apply();
};

}  // namespace BasicDemo
