#pragma once
// Bullet shapes from collider geometry, with the object's scale baked into their sizes.
// Inside engine/physics only.
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "Math.h"
#include "physics/Colliders.h"

namespace engine::bullet {

/// The shape, centred on its own origin (the collider's centre goes into its pose).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry, const Vec3& scale);
/// Its volume, which shares a body's mass among its colliders.
float ShapeVolume(const ColliderGeometry& geometry, const Vec3& scale);
/// Radius of the largest ball inside it: the sweep a fast body makes against thin walls.
float InnerRadius(const ColliderGeometry& geometry, const Vec3& scale);

}  // namespace engine::bullet
