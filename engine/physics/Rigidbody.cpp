/*
 * Collects what game code asks of a body and leaves applying it to the physics step. Pushes add up
 * in state_, one sum for each force mode, while velocities, moves and sleep requests overwrite
 * what was asked before. The physics world reads the same state_ through RigidbodyAccess. Awake
 * and OnDestroy join the body to the scene's physics and take it out again.
 */
#include "physics/Rigidbody.h"

#include "GameObject.h"
#include "physics/Membership.h"

namespace engine {
namespace {

// Zeroes the frozen components; `rotation` picks which three flags count. With only
// FreezePositionY set, (3, 4, 5) becomes (3, 0, 5) as a velocity but stays whole as a spin.
Vec3 Unfrozen(const Vec3& v, RigidbodyConstraints constraints, bool rotation) {
    using C = RigidbodyConstraints;
    const C x = rotation ? C::FreezeRotationX : C::FreezePositionX;
    const C y = rotation ? C::FreezeRotationY : C::FreezePositionY;
    const C z = rotation ? C::FreezeRotationZ : C::FreezePositionZ;
    return {IsFrozen(constraints, x) ? 0.0f : v.x, IsFrozen(constraints, y) ? 0.0f : v.y,
            IsFrozen(constraints, z) ? 0.0f : v.z};
}

}  // namespace

namespace detail {

// Looks at the summed values, so pushes that cancel exactly count as no push. Set velocities,
// moves and sleep requests are not counted.
bool RigidbodyState::HasPush() const {
    const Vec3 zero(0.0f);
    return force != zero || acceleration != zero || impulse != zero || velocityChange != zero ||
           torque != zero || angularAcceleration != zero || angularImpulse != zero ||
           angularVelocityChange != zero;
}

// Leaves velocity, angularVelocity and sleeping alone: they are the body's state, which the
// getters go on reporting, and not requests.
void RigidbodyState::ClearPending() {
    velocitySet = angularVelocitySet = false;
    force = acceleration = impulse = velocityChange = Vec3(0.0f);
    torque = angularAcceleration = angularImpulse = angularVelocityChange = Vec3(0.0f);
    movePosition.reset();
    moveRotation.reset();
    sleepRequest = SleepRequest::None;
}

}  // namespace detail

void Rigidbody::SetVelocity(const Vec3& velocity) {
    // Constraints are read at the time of the call, so an axis frozen later is not zeroed here.
    // velocity() returns the new value at once.
    state_.velocity = Unfrozen(velocity, constraints, false);
    state_.velocitySet = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    state_.angularVelocity = Unfrozen(angularVelocity, constraints, true);
    state_.angularVelocitySet = true;
}

// Each mode has its own sum because mass and step length enter differently. Two Force calls of 3
// and 4 along an axis leave 7 there; frozen axes are not filtered here.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            state_.force += force;
            break;
        case ForceMode::Acceleration:
            state_.acceleration += force;
            break;
        case ForceMode::Impulse:
            state_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            state_.velocityChange += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            state_.torque += torque;
            break;
        case ForceMode::Acceleration:
            state_.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            state_.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            state_.angularVelocityChange += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    state_.movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    state_.moveRotation = rotation;
}

// Shares one slot with Sleep, so the later call of the two wins.
void Rigidbody::WakeUp() {
    state_.sleepRequest = detail::RigidbodyState::SleepRequest::WakeUp;
}

void Rigidbody::Sleep() {
    state_.sleepRequest = detail::RigidbodyState::SleepRequest::Sleep;
}

void Rigidbody::Awake() {
    detail::JoinScenePhysics(*this);
}

void Rigidbody::OnDestroy() {
    detail::LeaveScenePhysics(*this);
}

}  // namespace engine
