#pragma once
// The 3D physics of one scene: a scene service (world.services().Get<PhysicsWorld3D>()) that
// the scene's bodies, colliders and joints join when they wake. Each fixed step, after every
// FixedUpdate, it steps the bodies, moves their objects, then calls the trigger and collision
// callbacks; each frame it gives pointer presses on colliders to their components
// (OnMouseDown, OnMouseDrag, OnMouseUp). The same inputs give the same states step by step,
// whatever the frame rate. Main thread only.
#include <cstddef>
#include <memory>

#include "Hooks.h"
#include "Math.h"
#include "physics/Physics.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class World;

class PhysicsWorld3D {
  public:
    explicit PhysicsWorld3D(World& world);
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);

    /// As Physics::Raycast, in this world.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit,
                 const GameObject* ignore = nullptr);
    /// As Physics::SphereCast, in this world.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                    const GameObject* ignore = nullptr);

    // Components join in Awake and leave in OnDestroy; joining twice changes nothing.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    /// Bodies taking part in the simulation now (dynamic and kinematic).
    std::size_t bodyCount() const;
    /// Fixed steps this world has run.
    long long stepCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // After impl_, so the hooks go first.
    HookToken stepHook_;
    HookToken pointerHook_;
};

}  // namespace engine
