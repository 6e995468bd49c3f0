// Bodies and transforms: code that moves a transform teleports its body; steps move the
// transform; the 2D pose comes from x, y and the turn about z, whatever the facing.
#include <gtest/gtest.h>

#include <cmath>

#include "Math.h"
#include "Scene2D.h"
#include "physics2d/Physics2D.h"

namespace {

using engine::Euler;
using engine::Rigidbody2D;
using physics2dtest::Vec2;
using physics2dtest::Vec3;

constexpr float kG = 9.81f;
constexpr float kDt = physics2dtest::kStep;

TEST(TransformSync, MovingTheTransformTeleportsTheBodyWhichKeepsItsVelocity) {
    engine::World world;
    engine::GameObject& object = physics2dtest::Place(world, "Stone", {0.0f, 10.0f});
    Rigidbody2D& body = physics2dtest::AddBody(object);
    physics2dtest::AddCircle(object, 0.5f);
    physics2dtest::Steps(world, 10);
    const float fallSpeed = body.velocity().y;
    ASSERT_NEAR(fallSpeed, -kG * 10 * kDt, 1e-4f);

    object.transform().SetPosition({5.0f, 20.0f, 3.0f});
    physics2dtest::Steps(world, 1);

    const float speedNow = fallSpeed - kG * kDt;
    EXPECT_NEAR(body.velocity().y, speedNow, 1e-4f);
    EXPECT_NEAR(body.position().x, 5.0f, 1e-6f);
    EXPECT_NEAR(body.position().y, 20.0f + speedNow * kDt, 1e-5f);
    EXPECT_EQ(object.transform().position().z, 3.0f) << "2D leaves the depth alone";
}

TEST(TransformSync, ATurnAboutZSetByCodeTurnsTheBody) {
    engine::World world;
    engine::GameObject& object = physics2dtest::Place(world, "Crate", {0.0f, 0.0f});
    Rigidbody2D& body = physics2dtest::AddBody(object, 0.0f);
    physics2dtest::AddBox(object, {1.0f, 1.0f});
    object.transform().SetRotation(Euler(0.0f, 0.0f, 30.0f));
    physics2dtest::Steps(world, 1);
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);

    body.SetAngularVelocity(90.0f);
    physics2dtest::Steps(world, 10);
    EXPECT_NEAR(body.rotation(), 30.0f + 90.0f * 10 * kDt, 1e-3f);
    const Vec3 up = object.transform().up();
    EXPECT_NEAR(std::atan2(-up.x, up.y) * 57.2957795f, 48.0f, 1e-3f)
        << "the transform turned with the body";
}

// A character resting on the ground turns to face left (180 degrees about y) as it walks
// that way. A 2D angle read from its right axis would be 180 degrees: the body would stand on
// its head and write that back. Read from the up axis it stays upright, where it was.
TEST(TransformSync, FacingLeftKeepsTheBodyUprightAndInPlace) {
    engine::World world;
    engine::GameObject& ground = physics2dtest::Place(world, "Ground", {0.0f, -0.5f});
    physics2dtest::AddBox(ground, {20.0f, 1.0f});
    engine::GameObject& character = physics2dtest::Place(world, "Character", {0.0f, 1.1f});
    Rigidbody2D& body = physics2dtest::AddBody(character);
    physics2dtest::AddBox(character, {1.0f, 2.0f});
    physics2dtest::AddCircle(character, 0.5f, {0.0f, 1.0f});
    physics2dtest::Steps(world, 60);  // settle
    const Vec3 resting = character.transform().position();

    const engine::Quat facingLeft = Euler(0.0f, 180.0f, 0.0f);
    character.transform().SetRotation(facingLeft);
    physics2dtest::Steps(world, 60);

    EXPECT_NEAR(body.rotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(character.transform().position().x, resting.x, 1e-3f);
    EXPECT_NEAR(character.transform().position().y, resting.y, 1e-3f);
    EXPECT_NEAR(character.transform().up().y, 1.0f, 1e-5f) << "still upright";
    EXPECT_NEAR(character.transform().right().x, -1.0f, 1e-5f) << "still facing left";
}

// Facing left mirrors the shapes: a collider offset to the front goes to the other side.
TEST(TransformSync, FacingLeftMirrorsAnOffsetCollider) {
    engine::World world;
    engine::GameObject& character = physics2dtest::Place(world, "Character", {0.0f, 0.0f});
    physics2dtest::AddBody(character, 0.0f).fixedRotation = true;
    physics2dtest::AddBox(character, {0.5f, 0.5f}, {1.0f, 0.0f});

    const auto hitFromAbove = [&](float x) {
        return static_cast<bool>(engine::Physics2D::Linecast({x, 2.0f}, {x, -2.0f}));
    };
    EXPECT_TRUE(hitFromAbove(1.0f));
    EXPECT_FALSE(hitFromAbove(-1.0f));
    character.transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
    EXPECT_FALSE(hitFromAbove(1.0f));
    EXPECT_TRUE(hitFromAbove(-1.0f));
}

TEST(TransformSync, AColliderOnAChildBelongsToTheParentsBody) {
    engine::World world;
    engine::GameObject& parent = physics2dtest::Place(world, "Cart", {0.0f, 5.0f});
    Rigidbody2D& body = physics2dtest::AddBody(parent, 0.0f);
    body.mass = 3.0f;
    engine::GameObject& wheel = world.CreateObject("Wheel", &parent.transform());
    wheel.transform().localPosition = Vec3(2.0f, 0.0f, 0.0f);
    wheel.transform().localScale = Vec3(2.0f);
    physics2dtest::AddCircle(wheel, 0.25f);

    ASSERT_EQ(wheel.GetComponent<engine::CircleCollider2D>()->attachedRigidbody(), &body);
    body.SetVelocity({1.0f, 0.0f});
    physics2dtest::Steps(world, 50);

    // The wheel (radius 0.25 at scale 2) rides 2 units right of the cart, which moved by 1.
    const engine::RaycastHit2D hit = engine::Physics2D::Linecast({3.0f, 8.0f}, {3.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, &wheel);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

}  // namespace
