#pragma once
// Shapes for the 3D physics. A collider belongs to the nearest Rigidbody on its object or its
// parents; without one it is static. Several colliders of one body form one compound shape.
// Sizes are in the object's local units and follow its scale. A trigger (isTrigger) takes no
// part in contacts; it reports what enters and leaves it (OnTriggerEnter, OnTriggerExit).
// Fields are read by the physics at each step.
#include <cstdint>

#include "Component.h"
#include "Math.h"

namespace engine {

class Rigidbody;

/// How two bouncinesses combine: the larger, unless either side asks for the smaller.
enum class BounceCombine : std::uint8_t { Maximum, Minimum };

/// How a collider's surface meets another's. Two materials combine as: friction, the mean of
/// both; rolling friction, the larger of both; bounciness as bounceCombine says.
struct PhysicsMaterial {
    float friction = 0.6f;
    /// Resistance to rolling (balls on cloth); 0 rolls forever.
    float rollingFriction = 0.0f;
    /// 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0.0f;
    /// Minimum on a floor that should never bounce what rolls on it, however bouncy that is.
    BounceCombine bounceCombine = BounceCombine::Maximum;

    bool operator==(const PhysicsMaterial&) const = default;
};

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

/// A collider's shape in its object's local units (the fields its kind uses).
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
  public:
    /// Centre of the shape in the object's local space.
    Vec3 center{0.0f};
    bool isTrigger = false;
    PhysicsMaterial material;

    /// The body this collider is part of, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderGeometry geometry() const = 0;

    void Awake() override;
    void OnDestroy() override;
};

class BoxCollider final : public Collider {
  public:
    /// Edge lengths along the local axes.
    Vec3 size{1.0f};
    ColliderGeometry geometry() const override;
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    ColliderGeometry geometry() const override;
};

/// A cylinder with half-sphere ends; `height` is the whole length, ends included.
class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    /// The local axis it lies along: 0 x, 1 y, 2 z.
    int direction = 1;
    ColliderGeometry geometry() const override;
};

/// A cylinder along the local y axis.
class CylinderCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    ColliderGeometry geometry() const override;
};

}  // namespace engine
