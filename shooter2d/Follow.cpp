#include "shooter2d/Follow.h"

#include "physics2d/Collider2D.h"

namespace Shooter2D {

void Follow::SetTarget(engine::Transform* transform) {
    target = transform ? &transform->gameObject() : nullptr;
}

// After the frame's moves, so the label never trails its gunner by a frame.
void Follow::LateUpdate() {
    const engine::GameObject* followed = target.get();
    if (!followed) return;
    const auto* circle = followed->GetComponent<engine::CircleCollider2D>();
    const float r = circle ? circle->radius : 0.0f;
    const engine::Vec3 at = followed->transform().position();
    engine::Vec3 own = transform().position();
    own.x = at.x - r + offset.x;
    own.y = at.y + offset.y * r;
    transform().SetPosition(own);
}

}  // namespace Shooter2D
