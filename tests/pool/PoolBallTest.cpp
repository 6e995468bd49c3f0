// One ball at a time: the strike's force, the damping of upward speed, the motion report and
// the stop, the pocket's reach, the mirrors' refusals, the aim circle's points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GameObject.h"
#include "Hooks.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"
#include "pool/BallTemplates.h"
#include "pool/CircleRenderer.h"
#include "pool/NetworkBall.h"
#include "pool/PocketsController.h"
#include "pool/SnookerBallController.h"
#include "pool/StrikeForce.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"

namespace {

using engine::Vec3;
constexpr float kStep = 0.02f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(StrikeForce, FollowsPowerAndDistanceWithTheFloorAndTheClamp) {
    struct Case {
        float power, distance, amplitude, force;
    };
    // minForce 10, maxForce 100.
    const Case cases[] = {
        {0.0f, 32.0f, 0.0f, 10.0f},      // the slider left at rest: the weakest strike
        {100.0f, 32.0f, 90.0f, 100.0f},  // full power at the resting distance
        {50.0f, 32.0f, 40.0f, 50.0f},
        {5.0f, 32.0f, 0.0f, 10.0f},       // a small pull never gives less than none
        {100.0f, 27.5f, 90.0f, 10.0f},    // the nearest distance: minForce whatever the pull
        {100.0f, 29.75f, 90.0f, 55.0f},   // half way
        {100.0f, 400.0f, 90.0f, 100.0f},  // a mirrored cue far away: the factor stays 1
        {100.0f, 0.0f, 90.0f, 10.0f},     // too near: the factor stays 0
        {-30.0f, 32.0f, 0.0f, 10.0f},     // a push, not a pull
        {1e9f, 32.0f, 90.0f, 100.0f},     // at most full power
        {kInf, 32.0f, 0.0f, 10.0f},       // not a power at all
        {kNaN, 32.0f, 0.0f, 10.0f},
        {100.0f, kNaN, 90.0f, 10.0f},
        {100.0f, kInf, 90.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", distance " << c.distance);
        const Pool::StrikeResult result = Pool::StrikeForce(c.power, c.distance, 10.0f, 100.0f);
        EXPECT_FLOAT_EQ(result.forceAmplitude, c.amplitude);
        EXPECT_FLOAT_EQ(result.force, c.force);
    }
}

// A world of a few balls and pockets, without the table: nothing but what is placed.
class Loose : public testing::Test {
  protected:
    Loose() {
        world.BeginBuild();
        // Sees each ball's velocity as the physics step, whose hook comes next, takes it.
        beforeStep = world.AddFixedStepHook([this](float) {
            for (const auto& [number, ball] : table().balls)
                if (ball) seen[number] = ball->GetComponent<engine::Rigidbody>()->velocity();
        });
        world.services().Get<engine::PhysicsWorld3D>();
        world.EndBuild();
        table().gameStarted = [] { return true; };
        table().ballMoved = [this](int number, const Vec3&, const engine::Quat&) {
            reports.push_back(number);
        };
        table().ballPocketed = [this](int number) { pocketed.push_back(number); };
    }
    Pool::TableBalls& table() { return world.services().Get<Pool::TableBalls>(); }

    engine::GameObject& Ball(int number, const Vec3& at, bool gravity = true) {
        engine::GameObject& ball =
            world.Instantiate(Pool::RealBallTemplate(number), at, engine::IdentityRotation());
        ball.GetComponent<engine::Rigidbody>()->useGravity = gravity;
        table().Add(*ball.GetComponent<Pool::SnookerBallController>());
        return ball;
    }
    engine::GameObject& Pocket(const Vec3& at) {
        engine::GameObject& pocket = world.CreateObject("Pocket");
        pocket.transform().SetPosition(at);
        pocket.AddComponent<Pool::PocketsController>();
        return pocket;
    }

    engine::World world;
    engine::HookToken beforeStep;
    std::map<int, Vec3> seen;
    std::vector<int> reports;
    std::vector<int> pocketed;
};

TEST_F(Loose, UpwardSpeedIsCutBeforeTheStepAndFallingSpeedIsKept) {
    struct Case {
        float up, atStep;
    };
    const Case cases[] = {{2.0f, 0.6f}, {-2.0f, -2.0f}, {0.0f, 0.0f}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        engine::GameObject& ball = Ball(number, {3.0f * static_cast<float>(number), 10.0f, 0.0f});
        world.Frame(kStep);
        ball.GetComponent<engine::Rigidbody>()->SetVelocity({0.5f, c.up, -0.25f});
        world.Frame(kStep);
        EXPECT_FLOAT_EQ(seen[number].y, c.atStep);
        EXPECT_FLOAT_EQ(seen[number].x, 0.5f);
        EXPECT_FLOAT_EQ(seen[number].z, -0.25f);
        ++number;
    }
}

TEST_F(Loose, ABallAtRestSendsNothingAndASlowOneSendsButCountsAsStopped) {
    struct Case {
        float speed;
        bool sends, stopped;
    };
    const Case cases[] = {{0.0f, false, true}, {0.005f, true, true}, {0.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::GameObject& ball = Ball(1, {0.0f, 10.0f, 0.0f}, false);
        auto& controller = *ball.GetComponent<Pool::SnookerBallController>();
        EXPECT_TRUE(controller.stoped) << "a new ball counts as stopped";
        world.Frame(kStep);
        reports.clear();
        // Set between frames: the frame's step keeps it (no gravity, no drag), Update reads it.
        ball.GetComponent<engine::Rigidbody>()->drag = 0.0f;
        ball.GetComponent<engine::Rigidbody>()->SetVelocity({c.speed, 0.0f, 0.0f});
        world.Frame(kStep);
        EXPECT_EQ(!reports.empty(), c.sends);
        EXPECT_EQ(controller.stoped, c.stopped);
        world.Destroy(ball);
        world.Frame(kStep);
    }
}

TEST_F(Loose, APocketTakesABallJustWithinItsReachAndNotOneAtIt) {
    struct Case {
        float distance;
        bool drops;
    };
    const Case cases[] = {{0.0f, true}, {0.99f, true}, {1.0f, false}, {1.5f, false}};
    const Vec3 pocket = Pocket({0.0f, 50.0f, 0.0f}).transform().position();
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        pocketed.clear();
        Ball(number, pocket + Vec3(0.0f, 0.0f, c.distance), false);
        world.Frame(kStep);
        world.Frame(kStep);
        EXPECT_EQ(pocketed, c.drops ? std::vector<int>{number} : std::vector<int>{});
        EXPECT_EQ(table().Find(number) == nullptr, c.drops);
        if (Pool::SnookerBallController* stays = table().Find(number)) {
            world.Destroy(stays->gameObject());
            table().balls.erase(number);
        }
        ++number;
    }
}

TEST_F(Loose, TwoBallsDroppingInOneFrameAreBothReportedAndAnotherGameStartsClean) {
    Pocket({0.0f, 50.0f, 0.0f});
    Pocket({20.0f, 50.0f, 0.0f});
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        pocketed.clear();
        Ball(4, {0.0f, 50.0f, 0.5f}, false);
        Ball(12, {20.0f, 50.0f, -0.5f}, false);
        world.Frame(kStep);
        std::ranges::sort(pocketed);
        EXPECT_EQ(pocketed, (std::vector<int>{4, 12}));
        // The same numbers in the next game are new balls: away from the pockets they stay.
        Ball(4, {5.0f, 50.0f, 0.0f}, false);
        Ball(12, {10.0f, 50.0f, 0.0f}, false);
        world.Frame(kStep);
        EXPECT_NE(table().Find(4), nullptr);
        EXPECT_NE(table().Find(12), nullptr);
        table().Clear();
        world.Frame(kStep);
    }
}

TEST(NetworkBall, FollowsTheHostKeepingItsHeightAndRefusesRotationsThatAreNotOne) {
    engine::World world;
    engine::GameObject& mirror =
        world.Instantiate(Pool::NetworkBallTemplate(5), {1, 0.57f, 2}, engine::IdentityRotation());
    world.Frame(kStep);
    auto& ball = *mirror.GetComponent<Pool::NetworkBall>();
    EXPECT_EQ(mirror.layer, 9) << "a mirror is an obstacle for the aim, as its ball";
    EXPECT_TRUE(ball.UpdatePosAndRot({4.0f, 9.0f, -3.0f}, engine::Quat(2.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(mirror.transform().position(), Vec3(4.0f, 0.57f, -3.0f));
    EXPECT_FLOAT_EQ(glm::length(mirror.transform().rotation()), 1.0f) << "normalised";
    const engine::Quat bad[] = {engine::Quat(0, 0, 0, 0), engine::Quat(kNaN, 0, 0, 1),
                                engine::Quat(kInf, 0, 0, 1)};
    for (const engine::Quat& q : bad) {
        EXPECT_FALSE(ball.UpdatePosAndRot({7.0f, 0.0f, 7.0f}, q));
        EXPECT_EQ(mirror.transform().position(), Vec3(4.0f, 0.57f, -3.0f)) << "unchanged";
    }
    EXPECT_FALSE(ball.UpdatePosAndRot({kNaN, 0.0f, 1.0f}, engine::IdentityRotation()));
}

TEST(NetworkBall, TheMirroredCueBallHearsAnotherMirrorLeaveItOnce) {
    // Both are kinematic on the device that mirrors the host's table.
    struct Case {
        const char* name;
        float from, to;  // the other mirror's x, the cue ball's mirror standing at 0
        bool heard;
    };
    const float touching = Pool::Table::kBallDiameter;
    const Case cases[] = {
        {"touching, then gone", touching, 6.0f, true},
        {"a ball's width apart, then gone", 2.2f * touching, 6.0f, false},
        {"touching, and it stays", touching, touching, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        std::vector<Pool::BallImpact> heard;
        world.services().Get<Pool::TableBalls>().impact = [&](const Pool::BallImpact& impact) {
            heard.push_back(impact);
        };
        const float y = Pool::Table::kBallRadius;
        world.Instantiate(Pool::NetworkBallTemplate(0), {0.0f, y, 0.0f},
                          engine::IdentityRotation());
        auto& other = *world
                           .Instantiate(Pool::NetworkBallTemplate(3), {c.from, y, 0.0f},
                                        engine::IdentityRotation())
                           .GetComponent<Pool::NetworkBall>();
        for (int i = 0; i < 3; ++i) world.Frame(kStep);
        ASSERT_TRUE(heard.empty());
        ASSERT_TRUE(other.UpdatePosAndRot({c.to, y, 0.0f}, engine::IdentityRotation()));
        for (int i = 0; i < 5; ++i) world.Frame(kStep);
        ASSERT_EQ(heard.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(heard.front().kind, Pool::BallImpact::Kind::Ball);
            EXPECT_EQ(heard.front().other, 3);
        }
    }
}

TEST(CircleRenderer, PointsStartAtTwentyDegreesAndCloseTheRing) {
    std::vector<Vec3> points;
    Pool::CirclePoints(4, 2.0f, 1.0f, points);
    ASSERT_EQ(points.size(), 5u);
    const float degrees[] = {20.0f, 110.0f, 200.0f, 290.0f, 380.0f};
    for (size_t i = 0; i < points.size(); ++i) {
        const float a = glm::radians(degrees[i]);
        EXPECT_NEAR(points[i].x, std::sin(a) * 2.0f, 1e-5f);
        EXPECT_NEAR(points[i].y, std::cos(a) * 1.0f, 1e-5f);
        EXPECT_EQ(points[i].z, 0.0f);
    }
    Pool::CirclePoints(0, 1.0f, 1.0f, points);
    EXPECT_TRUE(points.empty()) << "no segments, no ring";
}

}  // namespace
