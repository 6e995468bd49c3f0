#include "physics2d/Physics2D.h"

#include "World.h"
#include "physics2d/PhysicsWorld2D.h"

namespace engine {
namespace {

// A world without 2D physics has no colliders to hit.
PhysicsWorld2D* CurrentPhysics() {
    if (!World::HasCurrent()) return nullptr;
    // A cast only looks the service up, unlike PhysicsWorld2D::Of, so a query does not bring
    // physics into a scene that lacks it.
    return World::Current().services().Find<PhysicsWorld2D>();
}

}  // namespace

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
    PhysicsWorld2D* physics = CurrentPhysics();
    return physics ? physics->Linecast(start, end, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::LinecastAsStepped(Vec2 start, Vec2 end, int layerMask) {
    PhysicsWorld2D* physics = CurrentPhysics();
    return physics ? physics->LinecastAsStepped(start, end, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld2D* physics = CurrentPhysics();
    return physics ? physics->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

}  // namespace engine
