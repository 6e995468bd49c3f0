/*
 * Turns collider geometry and an object's scale into a Bullet shape, a volume and an inner radius.
 * All three functions first pass through ScaleOf, so they agree on the final sizes, including how
 * uneven, negative or zero scales are treated. Nothing is kept between calls, and the caller owns
 * the shape it gets.
 */
#include "physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "physics/BulletMath.h"

namespace engine::bullet {
namespace {

// A shape of no size breaks the narrow phase; a hair's breadth keeps it finite.
constexpr float kSmallestSize = 1e-4f;

float Positive(float value) {
    return std::max(std::fabs(value), kSmallestSize);
}

// The scaled sizes every query below works from: half extents for a box, radius and
// whole length (ends included) for a capsule or cylinder.
struct Scaled {
    // Only the fields the shape uses are filled; the others stay 0.
    Vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float length = 0.0f;
};

Scaled ScaleOf(const ColliderGeometry& g, const Vec3& scale) {
    // A mirrored object has negative scale, but its sizes must stay positive.
    const Vec3 s = glm::abs(scale);
    Scaled out;
    switch (g.shape) {
        case ColliderShape::Box:
            // The full size is clamped before it is halved: size 2 at scale -3 gives a half extent
            // of 3, and size 0 gives half of kSmallestSize.
            out.halfExtents = {Positive(g.size.x * s.x) * 0.5f, Positive(g.size.y * s.y) * 0.5f,
                               Positive(g.size.z * s.z) * 0.5f};
            break;
        case ColliderShape::Sphere:
            // A ball can't stretch unevenly, so the largest axis decides: radius 0.5 at scale (1,
            // 2, 3) becomes 1.5.
            out.radius = Positive(g.radius * std::max({s.x, s.y, s.z}));
            break;
        case ColliderShape::Capsule:
        case ColliderShape::Cylinder: {
            // A cylinder stands along Y whatever `direction` says; a capsule's direction is
            // clamped because it indexes the scale. The two remainders pick the other axes: for
            // axis 2 they are 0 and 1.
            const int axis = g.shape == ColliderShape::Cylinder ? 1 : std::clamp(g.direction, 0, 2);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            out.radius = Positive(g.radius * across);
            out.length = Positive(g.height * s[axis]);
            break;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry, const Vec3& scale) {
    const Scaled s = ScaleOf(geometry, scale);
    switch (geometry.shape) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        // Length 2 with radius 0.5 leaves a straight part of 1. A length below the diameter leaves
        // 0, so the capsule becomes a ball of its radius.
        case ColliderShape::Capsule: {
            // Bullet's height is the straight part between the two end spheres.
            const float straight = std::max(s.length - 2.0f * s.radius, 0.0f);
            switch (std::clamp(geometry.direction, 0, 2)) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(s.radius, straight);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(s.radius, straight);
                default:
                    return std::make_unique<btCapsuleShape>(s.radius, straight);
            }
        }
        case ColliderShape::Cylinder:
            // Bullet takes half extents here, so the length is halved but the radius is not.
            return std::make_unique<btCylinderShape>(
                btVector3(s.radius, s.length * 0.5f, s.radius));
    }
    return nullptr;
}

float ShapeVolume(const ColliderGeometry& geometry, const Vec3& scale) {
    const Scaled s = ScaleOf(geometry, scale);
    constexpr float kPi = 3.14159265f;
    const float ball = 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    switch (geometry.shape) {
        case ColliderShape::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Sphere:
            return ball;
        case ColliderShape::Capsule:
            // The two rounded ends together make one ball. Radius 0.5 and length 2 give about
            // 0.524 + 0.785 = 1.309.
            return ball + kPi * s.radius * s.radius * std::max(s.length - 2.0f * s.radius, 0.0f);
        case ColliderShape::Cylinder:
            return kPi * s.radius * s.radius * s.length;
    }
    return 0.0f;
}

float InnerRadius(const ColliderGeometry& geometry, const Vec3& scale) {
    const Scaled s = ScaleOf(geometry, scale);
    switch (geometry.shape) {
        case ColliderShape::Box:
            return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        case ColliderShape::Sphere:
        // A capsule is never shorter than its end ball, so its length can't reduce this radius.
        case ColliderShape::Capsule:
            return s.radius;
        case ColliderShape::Cylinder:
            // A flat disc is limited by its thickness: radius 1 and length 0.2 give 0.1.
            return std::min(s.radius, s.length * 0.5f);
    }
    return 0.0f;
}

}  // namespace engine::bullet
