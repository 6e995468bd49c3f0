#pragma once
// Keeps the name label over its gunner: each frame it sits at the target's x less the radius of
// the target's circle collider plus offset x, and offset y radii above the target, at its own z.
#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace Shooter2D {

class Follow : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset{0.0f, 0.0f, 0.0f};

    void SetTarget(engine::Transform* transform);
    void LateUpdate() override;
};

}  // namespace Shooter2D
