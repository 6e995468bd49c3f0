#pragma once
// Building 2D physics scenes in tests: bodies and colliders in one call, steps of the world's
// fixed step, and a component that runs a test's actions at chosen steps.
#include <functional>
#include <string>
#include <utility>

#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/Rigidbody2D.h"

namespace physics2dtest {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kStep = 0.02f;

/// Runs `count` frames of exactly one fixed step each.
inline void Steps(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) world.Frame(kStep);
}

inline engine::GameObject& Place(engine::World& world, std::string name, Vec2 at) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.transform().localPosition = Vec3(at, 0.0f);
    return object;
}

inline engine::BoxCollider2D& AddBox(engine::GameObject& object, Vec2 size, Vec2 offset = {},
                                     bool isTrigger = false) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.offset = offset;
    box.isTrigger = isTrigger;
    return box;
}

inline engine::CircleCollider2D& AddCircle(engine::GameObject& object, float radius,
                                           Vec2 offset = {}, bool isTrigger = false) {
    auto& circle = object.AddComponent<engine::CircleCollider2D>();
    circle.radius = radius;
    circle.offset = offset;
    circle.isTrigger = isTrigger;
    return circle;
}

inline engine::Rigidbody2D& AddBody(engine::GameObject& object, float gravityScale = 1.0f) {
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = gravityScale;
    return body;
}

/// Calls `action` with the number of each fixed step (1 for the first), in FixedUpdate.
class StepScript : public engine::Component {
  public:
    explicit StepScript(std::function<void(int)> action) : action_(std::move(action)) {}
    void FixedUpdate() override { action_(++step_); }

  private:
    std::function<void(int)> action_;
    int step_ = 0;
};

}  // namespace physics2dtest
