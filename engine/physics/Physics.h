#pragma once
// Ray and sphere casts against the 3D colliders of the active scene, and its gravity. The same
// calls exist on PhysicsWorld3D for code that holds a world. Casts see colliders as their
// transforms stand now.
#include <limits>

#include "Math.h"
#include "physics/LayerMask.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// Whether a cast stops at trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// The first thing a cast met. Pointers stay valid until the end of the frame.
struct RaycastHit {
    /// Where the ray met the surface (for a sphere cast: where the sphere touched it).
    Vec3 point{0.0f};
    /// Unit surface normal there, facing the caster.
    Vec3 normal{0.0f};
    /// How far along the direction the ray (or the sphere's centre) went.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The collider's body; null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The collider's object.
    GameObject* gameObject = nullptr;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    /// Casts a ray; true when it hits a collider on `layerMask` within `maxDistance`. `ignore`
    /// skips that object's own colliders and body (a caster inside its own capsule).
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                        RaycastHit* hit = nullptr, const GameObject* ignore = nullptr);
    /// Sweeps a sphere of `radius` from `origin` along `direction`; colliders it already
    /// overlaps at the start are not hit.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                           float maxDistance = kInfinity,
                           int layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                           RaycastHit* hit = nullptr, const GameObject* ignore = nullptr);

    /// The active scene's gravity, kDefaultGravity unless the scene set it.
    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
