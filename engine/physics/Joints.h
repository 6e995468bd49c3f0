#pragma once
// Joints hold two bodies together at an anchor (ragdoll limbs): put the joint on an object with
// a Rigidbody and name the other body in `connectedBody` (none: a fixed point in the world).
// Angles are measured from the pose the two bodies have when the joint first takes hold, which
// is its rest pose; limits are in degrees. Fields are read by the physics at each step.
#include "Component.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
struct JointAccess;
}

class Joint : public Component {
  public:
    /// The other body; null joins this body to the world at the anchor.
    Ref<Rigidbody> connectedBody;
    /// The joint's point in this object's local space.
    Vec3 anchor{0.0f};
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    void Awake() override;
    void OnDestroy() override;
};

/// Turns about one axis only (knee, elbow), optionally between two angles.
class HingeJoint final : public Joint {
  public:
    /// The axis in this object's local space.
    Vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;

    /// This body's turn about the axis relative to the connected body, in degrees, as the last
    /// step left it (positive by the right-hand rule about the axis).
    float angle() const { return angle_; }

  private:
    friend struct detail::JointAccess;
    float angle_ = 0.0f;
};

/// Swings within a cone and twists about its axis a little (shoulder, hip, neck).
class ConeTwistJoint final : public Joint {
  public:
    /// The twist axis in this object's local space (along the limb).
    Vec3 twistAxis{1.0f, 0.0f, 0.0f};
    /// A second axis (local, at right angles to the twist axis) for the first swing limit.
    Vec3 swingAxis{0.0f, 1.0f, 0.0f};
    /// How far the limb may turn about swingAxis, either way.
    float swingLimit1 = 45.0f;
    /// How far it may turn about the third axis (twistAxis × swingAxis), either way.
    float swingLimit2 = 45.0f;
    /// How far it may twist about twistAxis, either way.
    float twistLimit = 20.0f;
};

}  // namespace engine
