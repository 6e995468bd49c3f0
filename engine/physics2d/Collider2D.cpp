/*
 * Ties colliders to the scene's 2D physics and describes their shapes in the object's own axes,
 * leaving scale and facing to the simulation.
 */
#include "physics2d/Collider2D.h"

#include "GameObject.h"
#include "World.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/Rigidbody2D.h"
#include "physics2d/internal/Box2DWorld.h"

namespace engine {

// A live entry means the physics constructor or an earlier call already registered this collider.
void Collider2D::Awake() {
    // The shape itself is made at the next step, from the fields as they are then.
    if (!entry_.lock()) PhysicsWorld2D::Of(gameObject().world()).bodies().Register(*this);
}

void Collider2D::OnDestroy() {
    // The lock fails if a sync has already dropped the destroyed collider, so nothing is removed
    // twice.
    if (const auto entry = entry_.lock()) entry->owner->Unregister(*entry);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object, so its own body wins over a parent's.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>()) return body;
    return nullptr;
}

detail::ColliderGeometry2D BoxCollider2D::geometry() const {
    detail::ColliderGeometry2D g;
    g.kind = detail::ColliderGeometry2D::Kind::Box;
    g.offset = offset;
    g.size = size;
    return g;
}

detail::ColliderGeometry2D CircleCollider2D::geometry() const {
    detail::ColliderGeometry2D g;
    g.kind = detail::ColliderGeometry2D::Kind::Circle;
    g.offset = offset;
    g.radius = radius;
    return g;
}

}  // namespace engine
