#pragma once
// A pool break for physics tests and benchmarks: a 50.8 × 25.4 table with cushions, a rack of
// fifteen balls of radius 0.5715 and a cue ball struck hard along the table in the first step.
#include <array>
#include <cmath>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "physics/Colliders.h"
#include "physics/Rigidbody.h"

namespace testsupport {

inline constexpr float kBallRadius = 0.5715f;
inline constexpr float kTableLength = 50.8f;  // along x
inline constexpr float kTableWidth = 25.4f;   // along z
inline constexpr float kCushionHeight = 1.6f;
inline constexpr float kBreakSpeed = 60.0f;  // the cue ball's speed off the cue, units/s

/// Strikes its ball in the first fixed step, as a cue does.
class BreakStrike : public engine::Component {
  public:
    void FixedUpdate() override {
        if (struck_) return;
        struck_ = true;
        // A touch off the rack's axis, as a real break is never perfectly straight.
        GetComponent<engine::Rigidbody>()->AddForce({kBreakSpeed, 0.0f, 0.35f},
                                                    engine::ForceMode::VelocityChange);
    }

  private:
    bool struck_ = false;
};

inline engine::GameObject& MakeBox(engine::World& world, std::string name,
                                   const engine::Vec3& position, const engine::Vec3& size,
                                   float bounciness) {
    engine::GameObject& box = world.CreateObject(std::move(name));
    box.transform().SetPosition(position);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.material.bounciness = bounciness;
    collider.material.friction = 0.2f;
    return box;
}

inline engine::GameObject& MakePoolBall(engine::World& world, int number,
                                        const engine::Vec3& position) {
    engine::GameObject& ball = world.CreateObject("Ball" + std::to_string(number));
    ball.tag = "Ball";
    ball.transform().SetPosition(position);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.mass = 0.17f;
    body.drag = 0.2f;
    body.angularDrag = 0.2f;
    body.sleepThreshold = 0.15f;
    body.collisionDetection = engine::CollisionDetectionMode::Continuous;
    auto& collider = ball.AddComponent<engine::SphereCollider>();
    collider.radius = kBallRadius;
    collider.material.friction = 0.2f;
    collider.material.rollingFriction = 0.01f;
    collider.material.bounciness = 0.9f;
    return ball;
}

/// Builds the table and the sixteen balls (Ball0 is the cue ball); returns them by number.
inline std::array<engine::GameObject*, 16> BuildPoolBreak(engine::World& world) {
    constexpr float kThickness = 1.0f;
    const float halfLength = kTableLength * 0.5f;
    const float halfWidth = kTableWidth * 0.5f;
    MakeBox(world, "Bed", {0.0f, -0.5f, 0.0f}, {kTableLength + 2.0f, 1.0f, kTableWidth + 2.0f},
            0.0f);
    const float y = kCushionHeight * 0.5f;
    MakeBox(world, "CushionNorth", {0.0f, y, halfWidth + kThickness * 0.5f},
            {kTableLength, kCushionHeight, kThickness}, 0.75f);
    MakeBox(world, "CushionSouth", {0.0f, y, -halfWidth - kThickness * 0.5f},
            {kTableLength, kCushionHeight, kThickness}, 0.75f);
    MakeBox(world, "CushionEast", {halfLength + kThickness * 0.5f, y, 0.0f},
            {kThickness, kCushionHeight, kTableWidth}, 0.75f);
    MakeBox(world, "CushionWest", {-halfLength - kThickness * 0.5f, y, 0.0f},
            {kThickness, kCushionHeight, kTableWidth}, 0.75f);

    std::array<engine::GameObject*, 16> balls{};
    balls[0] = &MakePoolBall(world, 0, {-halfLength * 0.5f, kBallRadius, 0.0f});
    balls[0]->AddComponent<BreakStrike>();
    // Rows of 1..5 balls, apex toward the cue ball, a hair apart.
    const float spacing = 2.0f * kBallRadius + 1e-3f;
    const float rowStep = spacing * std::sqrt(3.0f) * 0.5f;
    int number = 1;
    for (int row = 0; row < 5; ++row) {
        for (int k = 0; k <= row; ++k) {
            const float x = halfLength * 0.5f + static_cast<float>(row) * rowStep;
            const float z = (static_cast<float>(k) - static_cast<float>(row) * 0.5f) * spacing;
            balls[number] = &MakePoolBall(world, number, {x, kBallRadius, z});
            ++number;
        }
    }
    return balls;
}

}  // namespace testsupport
