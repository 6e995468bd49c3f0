/*
 * Keeps a scene's gravity and its count of fixed steps in a private Impl. The constructor puts a
 * hook on the world, and each run of that hook adds one to what stepCount() reports.
 */
#include "physics/PhysicsWorld3D.h"

#include "World.h"

namespace engine {

// First cut: the interface only, so that others can build on it; the simulation follows.
struct PhysicsWorld3D::Impl {
    explicit Impl(World& w) : world(w) {}
    World& world;
    Vec3 gravity = Physics::kDefaultGravity;
    long long steps = 0;
};

// The hook captures this, so the object must keep its address while the token lives; the deleted
// copy operations, which also rule out implicit moves, see to that.
PhysicsWorld3D::PhysicsWorld3D(World& world)
    : impl_(std::make_unique<Impl>(world)),
      stepHook_(world.AddFixedStepHook([this](float) { ++impl_->steps; })) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld3D::~PhysicsWorld3D() = default;

Vec3 PhysicsWorld3D::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld3D::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
}

bool PhysicsWorld3D::Raycast(const Vec3&, const Vec3&, float, int, QueryTriggerInteraction,
                             RaycastHit*, const GameObject*) {
    return false;
}
bool PhysicsWorld3D::SphereCast(const Vec3&, float, const Vec3&, float, int,
                                QueryTriggerInteraction, RaycastHit*, const GameObject*) {
    return false;
}

void PhysicsWorld3D::Add(Rigidbody&) {}
void PhysicsWorld3D::Remove(Rigidbody&) {}
void PhysicsWorld3D::Add(Collider&) {}
void PhysicsWorld3D::Remove(Collider&) {}
void PhysicsWorld3D::Add(Joint&) {}
void PhysicsWorld3D::Remove(Joint&) {}

std::size_t PhysicsWorld3D::bodyCount() const {
    return 0;
}
long long PhysicsWorld3D::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
