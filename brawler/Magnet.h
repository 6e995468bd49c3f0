#pragma once
// Keeps its object at a point given in the axes of the own fighter, measured from another
// object (what the camera looks at); it never turns the object.
#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace GangFighter {

class Magnet : public engine::Component {
  public:
    engine::Ref<engine::GameObject> localPlayerTarget;
    engine::Ref<engine::GameObject> cameraToTarget;
    float damping = 5.0f;
    /// Along the fighter's right (x), up (y) and forward (z) axes.
    engine::Vec3 offset{0.0f};

    void Update() override;
};

}  // namespace GangFighter
