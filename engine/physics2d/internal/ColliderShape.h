#pragma once
// Private to engine/physics2d (includes Box2D): a collider's shape in its body's axes.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <string>

#include "Math.h"
#include "physics2d/Collider2D.h"

namespace engine::detail {

/// Everything a collider's body-space shape depends on. Compared exactly, so that a shape is
/// rebuilt only when one of them changed.
struct ShapeInputs {
    ColliderGeometry2D geometry;
    bool isTrigger = false;
    /// The body object's rotation apart from its planar angle (see PlanarPose.h).
    Quat facing = IdentityRotation();
    /// The body object's scale.
    Vec3 scale{1.0f};
    /// The collider's object in the body object's axes: identity when they are the same.
    Mat4 relative{1.0f};
    bool operator==(const ShapeInputs&) const = default;
};

class ColliderShape {
  public:
    /// Builds the shape; false, with what is wrong in `problem`, when the inputs give none
    /// Box2D can take (too thin, not finite).
    bool Build(const ShapeInputs& inputs, std::string& problem);
    const b2Shape& shape() const;
    /// Whether both give the same contacts (equal up to rounding).
    bool SameAs(const ColliderShape& other) const;

  private:
    bool isCircle_ = false;
    b2CircleShape circle_;
    b2PolygonShape polygon_;
};

}  // namespace engine::detail
