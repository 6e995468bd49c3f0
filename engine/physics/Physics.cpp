/*
 * Forwards static calls to the PhysicsWorld3D service of the current world. Casts and gravity()
 * look the service up through ActivePhysics and have an answer when there is none: no hit, or
 * kDefaultGravity. SetGravity goes straight to the current world without the HasCurrent check, so
 * call it only while a world is current.
 */
#include "physics/Physics.h"

#include "World.h"
#include "physics/PhysicsWorld3D.h"

namespace engine {
namespace {

// Casts look only at a world that exists: a scene without colliders has nothing to hit.
PhysicsWorld3D* ActivePhysics() {
    return World::HasCurrent() ? World::Current().services().Find<PhysicsWorld3D>() : nullptr;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, RaycastHit* hit, const GameObject* ignore) {
    PhysicsWorld3D* physics = ActivePhysics();
    // With no physics world the && stops here and *hit is never written, so read it only after a
    // true result.
    return physics &&
           physics->Raycast(origin, direction, maxDistance, layerMask, triggers, hit, ignore);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                         const GameObject* ignore) {
    PhysicsWorld3D* physics = ActivePhysics();
    return physics && physics->SphereCast(origin, radius, direction, maxDistance, layerMask,
                                          triggers, hit, ignore);
}

Vec3 Physics::gravity() {
    if (PhysicsWorld3D* physics = ActivePhysics()) return physics->gravity();
    return kDefaultGravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    World::Current().services().Get<PhysicsWorld3D>().SetGravity(gravity);
}

}  // namespace engine
