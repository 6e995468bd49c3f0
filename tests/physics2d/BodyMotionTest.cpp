// Bodies against motion worked out by hand. The solver integrates velocity first, then position
// (v += a·dt; x += v·dt), so after n steps of dt from rest under an acceleration a:
//   v = a·n·dt   and   x = a·dt²·n(n+1)/2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Scene2D.h"
#include "log/Log.h"
#include "physics2d/Physics2D.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using physics2dtest::Vec2;

constexpr float kG = 9.81f;
constexpr float kDt = physics2dtest::kStep;
constexpr int kSteps = 50;  // one second
constexpr float kFallAfterOneSecond = kG * kDt * kDt * kSteps * (kSteps + 1) / 2.0f;
// A unit box of mass 2 turns about its centre with inertia m(w² + h²)/12.
constexpr float kUnitBoxInertia = 2.0f * (1.0f + 1.0f) / 12.0f;
constexpr float kDegrees = 57.2957795f;

struct BodyCase {
    std::string name;
    Vec2 boxSize;
    // Runs once the body exists, before the first step.
    std::function<void(Rigidbody2D&)> setup;
    Vec2 position;  // after kSteps
    Vec2 velocity;
    float rotation;         // degrees
    float angularVelocity;  // degrees per second
};

class BodyMotion : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyMotion, MatchesTheMotionWorkedOutByHand) {
    const BodyCase& c = GetParam();
    engine::World world;
    engine::GameObject& object = physics2dtest::Place(world, "Body", {0.0f, 10.0f});
    Rigidbody2D& body = physics2dtest::AddBody(object);
    body.mass = 2.0f;
    physics2dtest::AddBox(object, c.boxSize);
    c.setup(body);

    physics2dtest::Steps(world, kSteps);

    EXPECT_NEAR(body.position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(body.position().y, c.position.y, 1e-4f);
    EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(body.rotation(), c.rotation, 1e-3f);
    EXPECT_NEAR(body.angularVelocity(), c.angularVelocity, 1e-3f);
    // The transform follows the body.
    EXPECT_NEAR(object.transform().position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(object.transform().position().y, c.position.y, 1e-4f);
}

const Vec2 kUnit{1.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMotion,
    testing::Values(
        BodyCase{"FreeFall",
                 kUnit,
                 [](Rigidbody2D&) {},
                 {0.0f, 10.0f - kFallAfterOneSecond},
                 {0.0f, -kG},
                 0.0f,
                 0.0f},
        BodyCase{"DoubleGravity",
                 kUnit,
                 [](Rigidbody2D& b) { b.gravityScale = 2.0f; },
                 {0.0f, 10.0f - 2.0f * kFallAfterOneSecond},
                 {0.0f, -2.0f * kG},
                 0.0f,
                 0.0f},
        BodyCase{"NoGravityKeepsItsVelocity",
                 kUnit,
                 [](Rigidbody2D& b) {
                     b.gravityScale = 0.0f;
                     b.SetVelocity({3.0f, -4.0f});
                 },
                 {3.0f, 6.0f},
                 {3.0f, -4.0f},
                 0.0f,
                 0.0f},
        // 10 units of force on mass 2 for one step of 0.02 s: 0.1 units per second, for good.
        BodyCase{"ForceActsForOneStepOnly",
                 kUnit,
                 [](Rigidbody2D& b) {
                     b.gravityScale = 0.0f;
                     b.AddForce({10.0f, 0.0f});
                 },
                 {0.1f, 10.0f},
                 {0.1f, 0.0f},
                 0.0f,
                 0.0f},
        // A 3x3 box would weigh 9 by its area; the body's mass of 2 is what counts.
        BodyCase{"ImpulseChangesVelocityByItsMass",
                 {3.0f, 3.0f},
                 [](Rigidbody2D& b) {
                     b.gravityScale = 0.0f;
                     b.AddForce({0.0f, 6.0f}, ForceMode2D::Impulse);
                 },
                 {0.0f, 13.0f},
                 {0.0f, 3.0f},
                 0.0f,
                 0.0f},
        // An upward impulse of 1 at the right edge: v = J/m, w = (r x J)/I = 0.5/I rad/s.
        BodyCase{"OffCentreHitTurnsAFreeBody",
                 kUnit,
                 [](Rigidbody2D& b) {
                     b.gravityScale = 0.0f;
                     b.AddForceAtPosition({0.0f, 1.0f}, {0.5f, 10.0f}, ForceMode2D::Impulse);
                 },
                 {0.0f, 10.5f},
                 {0.0f, 0.5f},
                 0.5f / kUnitBoxInertia* kDegrees,
                 0.5f / kUnitBoxInertia* kDegrees},
        BodyCase{"FixedRotationIgnoresAnOffCentreHit",
                 kUnit,
                 [](Rigidbody2D& b) {
                     b.gravityScale = 0.0f;
                     b.fixedRotation = true;
                     b.AddForceAtPosition({0.0f, 1.0f}, {0.5f, 10.0f}, ForceMode2D::Impulse);
                 },
                 {0.0f, 10.5f},
                 {0.0f, 0.5f},
                 0.0f,
                 0.0f},
        BodyCase{"StaticBodyStays",
                 kUnit,
                 [](Rigidbody2D& b) { b.bodyType = engine::RigidbodyType2D::Static; },
                 {0.0f, 10.0f},
                 {0.0f, 0.0f},
                 0.0f,
                 0.0f}),
    [](const testing::TestParamInfo<BodyCase>& param) { return param.param.name; });

// A box falling onto a fixed-rotation body off its centre: contacts cannot turn it either.
TEST(BodyMotion, FixedRotationHoldsUnderAnOffCentreLanding) {
    engine::World world;
    engine::GameObject& floor = physics2dtest::Place(world, "Floor", {0.0f, -0.5f});
    physics2dtest::AddBox(floor, {20.0f, 1.0f});
    engine::GameObject& plank = physics2dtest::Place(world, "Plank", {0.0f, 0.5f});
    Rigidbody2D& plankBody = physics2dtest::AddBody(plank);
    plankBody.fixedRotation = true;
    physics2dtest::AddBox(plank, {4.0f, 0.2f});
    engine::GameObject& weight = physics2dtest::Place(world, "Weight", {1.8f, 3.0f});
    physics2dtest::AddBody(weight).mass = 10.0f;
    physics2dtest::AddBox(weight, {0.4f, 0.4f});

    float steepest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        physics2dtest::Steps(world, 1);
        steepest = std::max(steepest, std::abs(plankBody.rotation()));
    }
    EXPECT_EQ(steepest, 0.0f);
    EXPECT_EQ(plank.transform().rotation(), engine::IdentityRotation());
    // Box2D keeps polygons a skin of about 0.015 apart.
    EXPECT_NEAR(weight.transform().position().y, 0.2f + 0.2f + 2 * 0.015f, 0.01f)
        << "the weight rests on the plank, which rests on the floor";
}

// A kinematic body reaches its MovePosition target in one step and pushes what is in the way.
TEST(BodyMotion, MovePositionTakesAKinematicBodyThereInOneStepAndPushes) {
    engine::World world;
    engine::GameObject& pusher = physics2dtest::Place(world, "Pusher", {0.0f, 0.0f});
    Rigidbody2D& pusherBody = physics2dtest::AddBody(pusher);
    pusherBody.bodyType = engine::RigidbodyType2D::Kinematic;
    physics2dtest::AddBox(pusher, {1.0f, 1.0f});
    engine::GameObject& crate = physics2dtest::Place(world, "Crate", {1.2f, 0.0f});
    Rigidbody2D& crateBody = physics2dtest::AddBody(crate, 0.0f);
    physics2dtest::AddBox(crate, {1.0f, 1.0f});

    physics2dtest::Steps(world, 1);
    pusherBody.MovePosition({0.5f, 0.0f});
    physics2dtest::Steps(world, 1);

    EXPECT_EQ(pusherBody.position(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(pusher.transform().position(), engine::Vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(pusherBody.velocity(), Vec2(0.0f, 0.0f)) << "the move lasts one step";
    EXPECT_GT(crateBody.velocity().x, 1.0f) << "the crate in the way was pushed";
    physics2dtest::Steps(world, 1);
    EXPECT_EQ(pusherBody.position(), Vec2(0.5f, 0.0f));
}

TEST(BodyMotion, BadNumbersAreRefusedWithTheValueNamed) {
    engine::World world;
    engine::GameObject& object = physics2dtest::Place(world, "Rock", {0.0f, 0.0f});
    Rigidbody2D& body = physics2dtest::AddBody(object, 0.0f);
    physics2dtest::AddBox(object, {1.0f, 1.0f});
    body.mass = 0.0f;
    engine::LogCapture log;
    body.AddForce({std::nanf(""), 0.0f}, ForceMode2D::Impulse);
    body.AddForce({2.0f, 0.0f}, ForceMode2D::Impulse);
    physics2dtest::Steps(world, 1);

    EXPECT_TRUE(log.Contains("Rigidbody2D on Rock: AddForce(nan, 0.000000) is not finite"));
    EXPECT_TRUE(log.Contains("Rigidbody2D on Rock: mass 0.000000 must be above 0; using 1"));
    EXPECT_EQ(body.velocity(), Vec2(2.0f, 0.0f)) << "mass 1 took the good impulse";
}

// Box2D stops the program on a degenerate shape; such colliders are left out with an error
// instead, and join as soon as their fields make a shape.
TEST(BodyMotion, AShapeBox2DCannotTakeIsLeftOutWithAnError) {
    engine::World world;
    engine::GameObject& object = physics2dtest::Place(world, "Sliver", {0.0f, 0.0f});
    physics2dtest::AddBody(object, 0.0f);
    engine::BoxCollider2D& box = physics2dtest::AddBox(object, {0.0f, 1.0f});
    engine::CircleCollider2D& dot = physics2dtest::AddCircle(object, -1.0f, {3.0f, 0.0f});
    const auto hitAt = [&](float x) {
        return static_cast<bool>(engine::Physics2D::Linecast({x, 2.0f}, {x, -2.0f}));
    };
    engine::LogCapture log;
    physics2dtest::Steps(world, 2);

    EXPECT_EQ(log.CountContaining("Sliver: collider left out, size (0, 1) gives a box thinner"), 1);
    EXPECT_EQ(log.CountContaining("Sliver: collider left out, radius -1"), 1);
    EXPECT_FALSE(hitAt(0.0f));
    box.size = {0.5f, 1.0f};
    dot.radius = 0.5f;
    EXPECT_TRUE(hitAt(0.0f));
    EXPECT_TRUE(hitAt(3.0f));
}

}  // namespace
