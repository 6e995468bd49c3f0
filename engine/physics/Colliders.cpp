/*
 * Joins colliders to the scene's physics on Awake, takes them out on OnDestroy, and packs each
 * kind's own fields into one plain ColliderGeometry value.
 */
#include "physics/Colliders.h"

#include "GameObject.h"
#include "physics/Membership.h"
#include "physics/Rigidbody.h"

namespace engine {

// Starts at the collider's own object and walks up, so the nearest body wins. Searched afresh on
// each call, so it follows a change of parent.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::Awake() {
    detail::JoinScenePhysics(*this);
}

void Collider::OnDestroy() {
    detail::LeaveScenePhysics(*this);
}

// Fields a box does not use keep their defaults, so boxes with equal center and size compare
// equal.
ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.size = size;
    return g;
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

ColliderGeometry CylinderCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Cylinder;
    g.center = center;
    g.radius = radius;
    g.height = height;
    return g;
}

}  // namespace engine
