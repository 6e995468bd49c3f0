#pragma once
// A 2D rigid body on a scene object. It moves in the x-y plane and turns about z; its object's
// transform follows it after each step, and a transform moved by code teleports it (keeping
// its velocity). The colliders of its object and of its children belong to it. The settings
// below are read at each step, so they may be changed at any time.
#include <memory>

#include "Component.h"
#include "Math.h"

namespace engine {

namespace detail {
class Box2DWorld;
struct RigidbodyEntry2D;
}  // namespace detail

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved only by its velocity and MovePosition; pushes dynamic bodies
    Static,     // does not move
};

enum class ForceMode2D {
    Force,    // spread over the next step (units of mass times units per second squared)
    Impulse,  // a change of momentum right away
};

class Rigidbody2D final : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Multiplies the world's gravity for this body.
    float gravityScale = 1.0f;
    /// Freezes the rotation: contacts and off-centre forces never turn the body.
    bool fixedRotation = false;
    /// The body's mass, whatever the size of its colliders; must be above 0.
    float mass = 1.0f;

    /// Units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's own pose: its position and its angle about z in degrees.
    Vec2 position() const;
    float rotation() const;

    /// Pushes through the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes at a world point; off the centre of mass it also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next step, pushing what is in the way (meant for
    /// kinematic bodies; a static body jumps there).
    void MovePosition(Vec2 position);

    void Awake() final;
    void OnDestroy() final;

  private:
    friend class detail::Box2DWorld;
    /// The body's record in the scene's physics, registered on first need; null once destroyed.
    detail::RigidbodyEntry2D* Entry() const;

    mutable std::weak_ptr<detail::RigidbodyEntry2D> entry_;
};

}  // namespace engine
