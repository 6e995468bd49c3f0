#include "physics2d/PhysicsWorld2D.h"

#include <cmath>
#include <string>

#include "World.h"
#include "log/Log.h"
#include "physics2d/Physics2D.h"
#include "physics2d/internal/Box2DWorld.h"

namespace engine {

PhysicsWorld2D::PhysicsWorld2D(World& world)
    : bodies_(std::make_unique<detail::Box2DWorld>(world)),
      stepHook_(world.AddFixedStepHook([this](float seconds) { Step(seconds); })) {}

// Defined here because the header only forward-declares Box2DWorld, which unique_ptr must see
// whole to delete.
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) {
    return world.services().Get<PhysicsWorld2D>();
}

Vec2 PhysicsWorld2D::gravity() const {
    return bodies_->gravity();
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    bodies_->SetGravity(gravity);
}

void PhysicsWorld2D::Step(float seconds) {
    bodies_->Step(seconds);
}

RaycastHit2D PhysicsWorld2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
    return bodies_->Linecast(start, end, layerMask);
}

RaycastHit2D PhysicsWorld2D::LinecastAsStepped(Vec2 start, Vec2 end, int layerMask) {
    return bodies_->Linecast(start, end, layerMask, false);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float length = glm::length(direction);
    // A zero length would divide by zero below, and a NaN or infinite one would give a meaningless
    // end point.
    if (!std::isfinite(length) || length == 0.0f) {
        Log::Error("Raycast direction (" + std::to_string(direction.x) + ", " +
                   std::to_string(direction.y) + ") has no length; it hits nothing");
        return {};
    }
    // NaN distances fall to 0 as well.
    const float reach = distance > 0.0f ? std::fmin(distance, Physics2D::kMaxCastDistance) : 0.0f;
    // Dividing by the length makes distance count in units: direction (3, 4) with distance 10
    // gives a factor of 2 and an end at origin + (6, 8).
    return bodies_->Linecast(origin, origin + direction * (reach / length), layerMask);
}

}  // namespace engine
