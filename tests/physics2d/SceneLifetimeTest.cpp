// Each scene has its own 2D physics, gone with the scene; objects that survive the load go
// on in the next scene's physics.
#include <gtest/gtest.h>

#include "Scene2D.h"
#include "physics2d/Physics2D.h"

namespace {

using engine::Physics2D;
using physics2dtest::Vec2;

TEST(SceneLifetime, EachSceneHasItsOwnPhysicsAndSurvivorsGoOnInTheNext) {
    engine::World world;
    world.RegisterScene("first", [](engine::World& w) {
        physics2dtest::AddBox(physics2dtest::Place(w, "Old ground", {0.0f, -0.5f}), {10, 1});
        engine::GameObject& ball = physics2dtest::Place(w, "Ball", {0.0f, 5.0f});
        physics2dtest::AddBody(ball);
        physics2dtest::AddCircle(ball, 0.5f);
        w.DontDestroyOnLoad(ball);
    });
    world.RegisterScene("second", [](engine::World& w) {
        physics2dtest::AddBox(physics2dtest::Place(w, "New ground", {0.0f, -10.5f}), {10, 1});
    });
    world.LoadSceneNow("first");
    engine::PhysicsWorld2D* first = world.services().Find<engine::PhysicsWorld2D>();
    ASSERT_NE(first, nullptr);
    physics2dtest::Steps(world, 10);

    world.LoadSceneNow("second");
    ASSERT_NE(world.services().Find<engine::PhysicsWorld2D>(), nullptr);
    engine::GameObject* ball = world.Find("Ball");
    ASSERT_NE(ball, nullptr);
    const float before = ball->transform().position().y;
    physics2dtest::Steps(world, 150);

    // The old ground went with its scene: the ball fell past it onto the new one.
    EXPECT_LT(ball->transform().position().y, before - 5.0f);
    EXPECT_NEAR(ball->transform().position().y, -10.0f + 0.5f, 0.02f);
    const engine::RaycastHit2D hit = Physics2D::Linecast({2.0f, 5.0f}, {2.0f, -20.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name, "New ground");
}

}  // namespace
