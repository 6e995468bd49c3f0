#pragma once
// The scene's 2D physics: one per scene, made on first use as a scene service and gone with
// the scene. Each fixed step of the world (after every FixedUpdate) it reads the transforms
// that code moved, steps the bodies, writes their transforms back and then calls the trigger
// callbacks. Same inputs give the same states step by step, whatever the frame rate.
#include <memory>

#include "Hooks.h"
#include "Math.h"
#include "physics2d/RaycastHit2D.h"

namespace engine {

class World;
namespace detail {
class Box2DWorld;
}

class PhysicsWorld2D {
  public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// The scene's 2D physics, made now if the scene has none yet.
    static PhysicsWorld2D& Of(World& world);

    /// Units per second squared; (0, -9.81) unless changed.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    /// One step of `seconds`: what the world's fixed-step hook runs. Tests and benchmarks may
    /// call it directly.
    void Step(float seconds);

    /// See Physics2D::Linecast and Physics2D::Raycast.
    RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask);
    RaycastHit2D LinecastAsStepped(Vec2 start, Vec2 end, int layerMask);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    detail::Box2DWorld& bodies() { return *bodies_; }

    std::unique_ptr<detail::Box2DWorld> bodies_;
    HookToken stepHook_;  // declared last: the hook goes before the bodies it steps
};

}  // namespace engine
