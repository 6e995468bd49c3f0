// Joints hold their anchor and stop at their limits: a rod hung by one end from a point in the
// world swings down under gravity until its limit holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "PhysicsKit.h"
#include "World.h"
#include "physics/Joints.h"

namespace {

using engine::Vec3;

// A 2-unit rod lying along +x with its left end at (0, 5, 0).
engine::GameObject& MakeRod(engine::World& world, const char* name, const Vec3& leftEnd) {
    // The object sits at the rod's centre, so the left end is one unit back along x. A left end of
    // (0, 5, 0) puts the centre at (1, 5, 0), and the ends are then local (-1, 0, 0) and (1, 0,
    // 0), the points the joints anchor to.
    engine::GameObject& rod = world.CreateObject(name);
    rod.transform().SetPosition(leftEnd + Vec3(1, 0, 0));
    rod.AddComponent<engine::BoxCollider>().size = {2.0f, 0.2f, 0.2f};
    rod.AddComponent<engine::Rigidbody>();
    return rod;
}

// How far the rod points below the horizontal, in degrees.
float Droop(const engine::GameObject& rod) {
    // Rounding can leave a component of the unit right vector just past 1, where asin gives NaN,
    // hence the clamp. A right.y of -0.5 reads as 30 degrees of droop.
    return glm::degrees(std::asin(std::clamp(-rod.transform().right().y, -1.0f, 1.0f)));
}

Vec3 LeftEnd(const engine::GameObject& rod) {
    // The w of 1 makes the matrix apply its translation as well as its rotation; with 0 this would
    // be a direction, not a point.
    return Vec3(rod.transform().localToWorldMatrix() * engine::Vec4(-1, 0, 0, 1));
}

// Angles are in degrees, measured from the horizontal pose the rod starts in. With useLimits false
// the two limits play no part in the expected result.
struct HingeCase {
    const char* name;
    bool useLimits;
    float lower, upper;
    std::optional<float> restAngle;  // none: it swings freely
};

TEST(HingeJoint, TurnsAboutItsAxisOnlyAndStopsAtItsLimits) {
    const HingeCase cases[] = {
        {"limited to ±45", true, -45, 45, -45.0f},
        {"limited to -20..80", true, -20, 80, -20.0f},
        {"free", false, 0, 0, std::nullopt},
    };
    for (const HingeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::GameObject& rod = MakeRod(world, "Rod", {0, 5, 0});
        auto& hinge = rod.AddComponent<engine::HingeJoint>();
        hinge.anchor = {-1, 0, 0};
        hinge.axis = {0, 0, 1};
        hinge.useLimits = c.useLimits;
        hinge.lowerLimit = c.lower;
        hinge.upperLimit = c.upper;
        float lowest = 0.0f;
        float widestOffAxis = 0.0f;
        float widestDrift = 0.0f;
        for (int step = 0; step < 150; ++step) {
            // One step at a time, so the extremes on the way are caught and not just the final
            // pose. The 150 steps make 3 s.
            physicstest::Steps(world, 1);
            lowest = std::min(lowest, hinge.angle());
            // A turn about z leaves the forward vector on the z axis, so any x or y in it shows
            // rotation about another axis.
            widestOffAxis = std::max(widestOffAxis, std::fabs(rod.transform().forward().x) +
                                                        std::fabs(rod.transform().forward().y));
            widestDrift = std::max(widestDrift, glm::distance(LeftEnd(rod), Vec3(0, 5, 0)));
        }
        EXPECT_LT(widestOffAxis, 1e-3f) << "it turned only about z";
        EXPECT_LT(widestDrift, 0.02f) << "its end stayed on the anchor";
        if (c.restAngle) {
            EXPECT_NEAR(hinge.angle(), *c.restAngle, 2.0f);
            EXPECT_NEAR(Droop(rod), -*c.restAngle, 2.0f);  // a negative turn about z lowers it
            // The swing may overshoot its limit by less than 4 degrees: with a lower limit of -45,
            // the lowest angle has to stay above -49.
            EXPECT_GT(lowest, *c.restAngle - 4.0f);
        } else {
            // Straight down is -90 degrees from the starting pose, so passing -85 shows that
            // nothing stopped the free rod early.
            EXPECT_LT(lowest, -85.0f) << "it swung through the bottom";
        }
    }
}

TEST(ConeTwistJoint, SwingsNoFurtherThanItsLimit) {
    for (const float limit : {30.0f, 60.0f}) {
        SCOPED_TRACE(limit);
        engine::World world;
        engine::GameObject& rod = MakeRod(world, "Rod", {0, 5, 0});
        auto& cone = rod.AddComponent<engine::ConeTwistJoint>();
        cone.anchor = {-1, 0, 0};
        cone.twistAxis = {1, 0, 0};
        cone.swingAxis = {0, 1, 0};
        // The two swing limits differ so that mixing them up shows: a rod stopped by this one
        // would droop about 10 degrees, well outside 30 or 60 give or take 3.
        cone.swingLimit1 = 10.0f;  // about y: sideways, which gravity does not ask
        cone.swingLimit2 = limit;  // about z: downwards
        cone.twistLimit = 5.0f;
        physicstest::Steps(world, 150);
        EXPECT_NEAR(Droop(rod), limit, 3.0f);
        EXPECT_LT(glm::distance(LeftEnd(rod), Vec3(0, 5, 0)), 0.02f);
    }
}

TEST(ConeTwistJoint, KeepsTwoFallingBodiesTogetherAtTheAnchor) {
    engine::World world;
    physicstest::MakeFloor(world);
    engine::GameObject& upper = MakeRod(world, "Upper", {0, 3, 0});
    // Upper spans x from 0 to 2, so Lower's left end starts exactly on Upper's right end and the
    // joint begins with no gap to close.
    engine::GameObject& lower = MakeRod(world, "Lower", {2, 3, 0});
    auto& joint = lower.AddComponent<engine::ConeTwistJoint>();
    joint.connectedBody = upper.GetComponent<engine::Rigidbody>();
    joint.anchor = {-1, 0, 0};
    // The turning impulse goes to one body only, so the joint has to pass motion on to the other
    // instead of both just falling side by side.
    upper.GetComponent<engine::Rigidbody>()->AddTorque({0, 0, 2}, engine::ForceMode::Impulse);
    float widest = 0.0f;
    for (int step = 0; step < 150; ++step) {
        physicstest::Steps(world, 1);
        const Vec3 upperRight(upper.transform().localToWorldMatrix() * engine::Vec4(1, 0, 0, 1));
        widest = std::max(widest, glm::distance(upperRight, LeftEnd(lower)));
    }
    EXPECT_LT(widest, 0.05f);
    // The rod is 0.2 thick and started at a height of 3, so a centre below 0.5 means it came down
    // to the floor, whose top is at 0.
    EXPECT_LT(upper.transform().position().y, 0.5f) << "both fell to the floor";
}

}  // namespace
