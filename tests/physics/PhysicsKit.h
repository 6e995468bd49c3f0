#pragma once
// Small builders and probes for the 3D physics tests: whole fixed steps, balls and boxes, and a
// component that writes down the contact callbacks it hears.
#include <string>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "physics/Colliders.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"

namespace physicstest {

inline constexpr float kStep = 0.02f;  // frames of one fixed step each
inline constexpr float kGravity = 9.81f;

inline void Steps(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) world.Frame(kStep);
}

inline engine::Rigidbody& MakeBall(engine::World& world, std::string name,
                                   const engine::Vec3& position, float radius = 0.5f,
                                   float mass = 1.0f) {
    engine::GameObject& ball = world.CreateObject(std::move(name));
    ball.transform().SetPosition(position);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    ball.AddComponent<engine::SphereCollider>().radius = radius;
    return body;
}

inline engine::GameObject& MakeStaticBox(engine::World& world, std::string name,
                                         const engine::Vec3& position, const engine::Vec3& size) {
    engine::GameObject& box = world.CreateObject(std::move(name));
    box.transform().SetPosition(position);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
}

/// A floor whose top is at y = 0.
inline engine::GameObject& MakeFloor(engine::World& world) {
    return MakeStaticBox(world, "Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

/// Writes "<object> <callback> <other>" for every contact callback its object hears.
class ContactLog : public engine::Component {
  public:
    explicit ContactLog(std::vector<std::string>& lines) : lines_(lines) {}
    void OnTriggerEnter(engine::GameObject& other) override { Note("trigger-enter", other); }
    void OnTriggerExit(engine::GameObject& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("collision-enter", *c.gameObject);
        entered.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("collision-exit", *c.gameObject);
    }

    std::vector<engine::Collision> entered;

  private:
    void Note(const char* what, const engine::GameObject& other) {
        lines_.push_back(gameObject().name + " " + what + " " + other.name);
    }
    std::vector<std::string>& lines_;
};

}  // namespace physicstest
