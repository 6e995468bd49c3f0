// The physics world lives and dies with its scene: loading a scene again and again leaves one
// world stepping once per fixed step, and a body that survives the loads keeps falling.
#include <gtest/gtest.h>

#include "PhysicsKit.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"

namespace {

TEST(PhysicsScene, TwentyLoadsLeaveOneWorldAndNoStepsBehind) {
    engine::World world;
    world.RegisterScene("Drop", [](engine::World& w) {
        physicstest::MakeBall(w, "Ball", {0, 100, 0});
    });
    world.LoadSceneNow("Drop");
    engine::Rigidbody& survivor = physicstest::MakeBall(world, "Survivor", {5, 100, 0});
    world.DontDestroyOnLoad(survivor.gameObject());
    for (int load = 0; load < 20; ++load) {
        world.LoadSceneNow("Drop");
        physicstest::Steps(world, 1);
    }
    ASSERT_EQ(world.services().size(), 1u);
    const auto* physics = world.services().Find<engine::PhysicsWorld3D>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->bodyCount(), 2u);  // this load's ball and the survivor
    EXPECT_EQ(physics->stepCount(), 1);
    // One step since the load: the new ball fell by one step of one world, not of twenty.
    const engine::Rigidbody* ball = world.Find("Ball")->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(ball->velocity().y, -physicstest::kGravity * physicstest::kStep, 1e-5f);
    EXPECT_NEAR(survivor.velocity().y, -physicstest::kGravity * physicstest::kStep * 20, 1e-3f);
}

}  // namespace
