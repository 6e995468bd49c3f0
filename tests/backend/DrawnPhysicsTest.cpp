// Drawing never changes what the physics does: a pool break drawn every frame through a real GL
// context, under a shaking camera, leaves the balls bit for bit where the same break run
// headless leaves them.
#include <array>

#include "OffscreenFrame.h"
#include "PoolBreak.h"
#include "controls/CameraShake.h"
#include "physics/PhysicsWorld3D.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kSteps = 300;

struct Balls {
    std::array<Vec3, 16> positions;
    std::array<Quat, 16> rotations;
};

// Runs the break for kSteps fixed steps; `draw` is called after every frame.
template <typename Draw>
Balls RunBreak(Draw&& draw) {
    engine::World world;
    const auto balls = testsupport::BuildPoolBreak(world);
    for (engine::GameObject* ball : balls)
        ball->AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere);
    engine::GameObject& eye = world.CreateObject("Camera");
    eye.transform().SetPosition({0.0f, 40.0f, -20.0f});
    eye.transform().SetRotation(engine::AngleAxis(60.0f, {1.0f, 0.0f, 0.0f}));  // looks down
    eye.AddComponent<engine::Camera>();
    eye.AddComponent<engine::CameraShake>().Shake(10.0f, 0.5f);
    world.CreateObject("Sun").AddComponent<engine::Light>();

    const auto& physics = *world.services().Find<engine::PhysicsWorld3D>();
    while (physics.stepCount() < kSteps) {
        world.Frame(kFrame);
        draw(world);
    }
    Balls out;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        out.positions[i] = balls[i]->transform().position();
        out.rotations[i] = balls[i]->transform().rotation();
    }
    return out;
}

class DrawnPhysics : public engine::testing::OffscreenTest {};

TEST_F(DrawnPhysics, ABreakDrawnEveryFrameEndsBitForBitAsTheHeadlessOne) {
    const Balls headless = RunBreak([](engine::World&) {});
    int frames = 0;
    const Balls drawn = RunBreak([&](engine::World& world) {
        Draw(world);
        ++frames;
    });
    ASSERT_GT(frames, 0);
    for (std::size_t i = 0; i < headless.positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headless.positions[i], drawn.positions[i]);
        EXPECT_EQ(headless.rotations[i], drawn.rotations[i]);
    }
    EXPECT_NE(headless.positions[0], (Vec3{-12.7f, testsupport::kBallRadius, 0.0f}))
        << "the cue ball was struck";
}

}  // namespace
