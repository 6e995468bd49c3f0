#pragma once
// A body the 3D physics moves: its colliders (on its object, or on children without a Rigidbody
// of their own) give its shape. Settings are plain fields, read by the physics at each step;
// AddForce and the setters take effect at the next step. After each step the object's transform
// follows the body; code that sets the transform teleports the body there (keeping its velocity).
#include <cstdint>
#include <optional>

#include "Component.h"
#include "Math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, applied over one fixed step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // a change of velocity, whatever the mass
    Acceleration,    // units/s², applied over one fixed step, whatever the mass
};

enum class CollisionDetectionMode {
    Discrete,    // one test per step
    Continuous,  // sweeps fast bodies, so a small fast ball never passes through a thin wall
};

/// Axes the physics may not move or turn the body along (world axes); combine with |.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
/// Whether every axis of `axes` is frozen in `set`.
constexpr bool IsFrozen(RigidbodyConstraints set, RigidbodyConstraints axes) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axes)) ==
           static_cast<std::uint8_t>(axes);
}

/// What a body is made of; the physics applies changes at the next step.
struct RigidbodySettings {
    float mass = 1.0f;  // kilograms; more than 0
    /// Linear damping: each step the velocity loses drag × step of itself.
    float drag = 0.0f;
    /// The same for the spin.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// This body's own gravity instead of the world's (while useGravity holds).
    std::optional<Vec3> gravityOverride;
    /// Moved only by code (MovePosition, MoveRotation, its transform); pushes dynamic bodies.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Speed (units/s, and radians/s for the spin) under which the body may fall asleep; it
    /// sleeps after staying under it for half a second.
    float sleepThreshold = 0.1f;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;

    bool operator==(const RigidbodySettings&) const = default;
};

namespace detail {
// What code asked of a body since the last step, and what the last step left; the physics
// world reads and writes it (through RigidbodyAccess).
struct RigidbodyState {
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    bool velocitySet = false;
    bool angularVelocitySet = false;
    Vec3 force{0.0f};         // Force mode
    Vec3 acceleration{0.0f};  // Acceleration mode
    Vec3 impulse{0.0f};
    Vec3 velocityChange{0.0f};
    Vec3 torque{0.0f};
    Vec3 angularAcceleration{0.0f};
    Vec3 angularImpulse{0.0f};
    Vec3 angularVelocityChange{0.0f};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    enum class SleepRequest : std::uint8_t {
        None,
        WakeUp,
        Sleep
    } sleepRequest = SleepRequest::None;
    bool sleeping = false;

    bool HasPush() const;
    void ClearPending();
};
struct RigidbodyAccess;
}  // namespace detail

class Rigidbody : public Component, public RigidbodySettings {
  public:
    /// World velocity in units/s, as the last step left it or as code set it since.
    Vec3 velocity() const { return state_.velocity; }
    /// Sets the velocity for the next step (frozen axes stay 0).
    void SetVelocity(const Vec3& velocity);
    /// Spin in radians/s about world axes.
    Vec3 angularVelocity() const { return state_.angularVelocity; }
    void SetAngularVelocity(const Vec3& angularVelocity);

    /// Pushes the body at its centre of mass in the next step; wakes it. Kinematic bodies ignore
    /// it.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Turns the body (world axes) in the next step; wakes it.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// Kinematic: moves there during the next step, pushing what is in the way (which walls
    /// still stop). Dynamic: puts the body there at the next step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const { return state_.sleeping; }
    void WakeUp();
    /// Puts the body to sleep at the next step (it stops until something wakes it).
    void Sleep();

    void Awake() override;
    void OnDestroy() override;

  private:
    friend struct detail::RigidbodyAccess;
    detail::RigidbodyState state_;
};

}  // namespace engine
