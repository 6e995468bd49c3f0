// Contacts: fast small balls stay out of what they hit; triggers and collisions are reported
// once as they start and once as they end, never to or about an object destroyed in the step;
// a kinematic paddle pushes a box that the wall then stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsKit.h"
#include "Time.h"
#include "World.h"

namespace {

using engine::Vec3;
using Lines = std::vector<std::string>;

// At 60 units per second and 0.02 seconds per step the ball covers 1.2 units a step, far more than
// the 0.05 wall is thick, so checking only its end positions could miss the wall. The returned
// body belongs to the world and must not be used after it.
engine::Rigidbody& FastBall(engine::World& world) {
    engine::Rigidbody& ball = physicstest::MakeBall(world, "Bullet", {0, 0, 0}, 0.1f, 0.05f);
    // Keeps the ball on the line y 0, straight at the middle of its target.
    ball.useGravity = false;
    ball.collisionDetection = engine::CollisionDetectionMode::Continuous;
    ball.SetVelocity({60, 0, 0});
    return ball;
}

struct TunnelCase {
    const char* name;
    // Fills an empty world with the obstacles. It must create an object with the name in
    // firstInTheWay, which is looked up afterwards and used without a null check.
    std::function<void(engine::World&)> build;
    const char* firstInTheWay;
    float nearFaceOffset;  // from that object's centre to its face toward the ball
};

TEST(FastBall, NeverPassesThroughAThinWallOrARowOfTouchingBalls) {
    const TunnelCase cases[] = {
        {"a wall 0.05 thick",
         [](engine::World& w) {
             physicstest::MakeStaticBox(w, "Wall", {5, 0, 0}, {0.05f, 4, 4});
         },
         "Wall", 0.025f},
        {"five touching balls",
         [](engine::World& w) {
             // Centres one unit apart, from x 5 to 9, with radius 0.5, so each ball touches the
             // next.
             for (int i = 0; i < 5; ++i) {
                 auto& ball = physicstest::MakeBall(w, "Row" + std::to_string(i),
                                                    {5.0f + static_cast<float>(i), 0, 0});
                 ball.useGravity = false;
                 ball.collisionDetection = engine::CollisionDetectionMode::Continuous;
             }
         },
         "Row0", 0.5f},
    };
    for (const TunnelCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        c.build(world);
        engine::Rigidbody& ball = FastBall(world);
        // Held as a reference and read again after each step, because the first ball of the row
        // can itself be moved by the impact.
        const engine::Transform& first = world.Find(c.firstInTheWay)->transform();
        float closest = 1e9f;
        for (int step = 0; step < 50; ++step) {
            physicstest::Steps(world, 1);
            // The distance from the bullet's front to the near face, negative once it has sunk in.
            // For the wall it starts at (5 - 0.025) - (0 + 0.1) = 4.875.
            const float gap =
                (first.position().x - c.nearFaceOffset) - (ball.transform().position().x + 0.1f);
            // Keeps the smallest gap of the run, so a ball that sank in and came back out is still
            // noticed.
            closest = std::min(closest, gap);
        }
        EXPECT_GT(closest, -0.05f) << "the ball went into or through " << c.firstInTheWay;
        // Also catches a ball that was slowed on contact but kept going.
        EXPECT_LT(ball.velocity().x, 10.0f) << "it was stopped";
    }
}

TEST(FastBall, BouncesOffAWallWithItsWholeBounciness) {
    engine::World world;
    physicstest::MakeStaticBox(world, "Wall", {5, 0, 0}, {0.05f, 4, 4});
    engine::Rigidbody& ball = FastBall(world);
    // Only the ball's material is changed. Returning at 0.8 * 60 = 48 means its value counts in
    // full; an average with a wall of bounciness 0 would give 24.
    ball.GetComponent<engine::SphereCollider>()->material.bounciness = 0.8f;
    physicstest::Steps(world, 25);
    EXPECT_NEAR(ball.velocity().x, -0.8f * 60.0f, 0.5f);
}

TEST(FastBall, PassesItsSpeedToARestingBallOfItsOwnMass) {
    // Stopped by its sweep at the other ball, it must meet it in the next step, not hang there.
    engine::World world;
    engine::Rigidbody& ball = FastBall(world);
    ball.mass = 1.0f;
    ball.GetComponent<engine::SphereCollider>()->material.bounciness = 1.0f;
    engine::Rigidbody& target = physicstest::MakeBall(world, "Target", {5, 0, 0}, 0.1f, 1.0f);
    target.useGravity = false;
    target.collisionDetection = engine::CollisionDetectionMode::Continuous;
    physicstest::Steps(world, 10);
    EXPECT_GT(target.velocity().x, 0.9f * 60.0f);
    EXPECT_LT(ball.velocity().x, 0.1f * 60.0f);
}

TEST(Bounce, TakesTheLargerBouncinessUnlessASideAsksForTheSmaller) {
    struct Case {
        const char* name;
        engine::BounceCombine floor;
        bool bounces;
    };
    const Case cases[] = {
        {"the larger", engine::BounceCombine::Maximum, true},
        {"the smaller", engine::BounceCombine::Minimum, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& floor = *physicstest::MakeFloor(world).GetComponent<engine::BoxCollider>();
        floor.material.bounciness = 0.0f;
        floor.material.bounceCombine = c.floor;
        engine::Rigidbody& ball = physicstest::MakeBall(world, "Ball", {0, 3, 0});
        ball.GetComponent<engine::SphereCollider>()->material.bounciness = 0.9f;
        float highestAfterLanding = 0.0f;
        bool landed = false;
        for (int step = 0; step < 150; ++step) {
            physicstest::Steps(world, 1);
            const float y = ball.transform().position().y;
            landed |= ball.velocity().y > 0.5f || y < 0.6f;
            if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
        }
        ASSERT_TRUE(landed);
        EXPECT_EQ(highestAfterLanding > 1.5f, c.bounces) << highestAfterLanding;
    }
}

TEST(Collision, EndsOnceWhenTheBodiesPart) {
    // Declared before the world, so it is destroyed after it: the logs inside the world write into
    // these lines.
    Lines lines;
    engine::World world;
    physicstest::MakeStaticBox(world, "Wall", {3, 0, 0}, {1, 4, 4})
        .AddComponent<physicstest::ContactLog>(lines);
    engine::Rigidbody& ball = physicstest::MakeBall(world, "Ball", {0, 0, 0});
    ball.useGravity = false;
    ball.GetComponent<engine::SphereCollider>()->material.bounciness = 1.0f;
    ball.SetVelocity({5, 0, 0});
    ball.gameObject().AddComponent<physicstest::ContactLog>(lines);
    // The ball touches the wall's face at 2.5 when its centre is at x 2, after 0.4 seconds. The
    // other 1.6 seconds at 5 units per second bring it back to about x -6.
    physicstest::Steps(world, 100);
    // The whole list is compared, so a repeated entry, a missing one or a different order fails
    // too.
    EXPECT_EQ(lines, (Lines{"Wall collision-enter Ball", "Ball collision-enter Wall",
                            "Wall collision-exit Ball", "Ball collision-exit Wall"}));
    EXPECT_LT(ball.transform().position().x, -5.0f) << "it bounced away";
}

// Moves its kinematic body along x with MovePosition, `speed` units per second.
class Slide : public engine::Component {
  public:
    explicit Slide(float speed) : speed_(speed) {}
    // Each call aims one step ahead of the present position, 5 * 0.02 = 0.1 units at speed 5. The
    // object needs a Rigidbody, since the result of GetComponent is used unchecked.
    void FixedUpdate() override {
        GetComponent<engine::Rigidbody>()->MovePosition(
            transform().position() + Vec3(speed_ * engine::Time::fixedDeltaTime(), 0, 0));
    }

  private:
    float speed_;
};

// One flag on either collider is enough to let the pair pass through each other, so the last case
// leaves the gate solid and makes the ball the trigger.
struct PassCase {
    const char* name;
    bool gateIsTrigger;
    bool ballIsTrigger;
    bool ballIsKinematic;
};

TEST(Trigger, IsEnteredAndLeftOnceByWhatPassesThrough) {
    const PassCase cases[] = {
        {"a ball through a trigger", true, false, false},
        {"a kinematic ball slid through a trigger", true, false, true},
        {"a trigger ball through a solid gate", false, true, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines;
        engine::World world;
        engine::GameObject& gate = physicstest::MakeStaticBox(world, "Gate", {5, 0, 0}, {1, 2, 2});
        gate.GetComponent<engine::BoxCollider>()->isTrigger = c.gateIsTrigger;
        gate.AddComponent<physicstest::ContactLog>(lines);
        engine::Rigidbody& ball = physicstest::MakeBall(world, "Ball", {0, 0, 0});
        ball.GetComponent<engine::SphereCollider>()->isTrigger = c.ballIsTrigger;
        ball.useGravity = false;
        ball.gameObject().AddComponent<physicstest::ContactLog>(lines);
        // The kinematic ball is moved by its component instead of a velocity; both ways cover 5
        // units per second, so the same step count and end position fit all cases.
        if (c.ballIsKinematic) {
            ball.isKinematic = true;
            ball.gameObject().AddComponent<Slide>(5.0f);
        } else {
            ball.SetVelocity({5, 0, 0});
        }
        physicstest::Steps(world, 100);  // 10 units: well past the gate
        EXPECT_EQ(lines, (Lines{"Gate trigger-enter Ball", "Ball trigger-enter Gate",
                                "Gate trigger-exit Ball", "Ball trigger-exit Gate"}));
        // A gate that acted as solid would hold the ball's centre near x 4.
        EXPECT_GT(ball.transform().position().x, 9.0f);
    }
}

struct ImpactCase {
    const char* name;
    bool box;
};

// A sphere touches the floor at one point and a flat box along a whole face, yet each must give
// one report per side, and the long rest must add none.
TEST(Collision, ReportsTheImpactOnceWithItsImpulseOnBothSides) {
    for (const ImpactCase c : {ImpactCase{"a ball", false}, ImpactCase{"a flat box", true}}) {
        SCOPED_TRACE(c.name);
        Lines lines;
        engine::World world;
        physicstest::MakeFloor(world).AddComponent<physicstest::ContactLog>(lines);
        const float mass = 2.0f;
        const float drop = 1.25f;
        engine::GameObject& falling = world.CreateObject("Body");
        // Half a unit is the body's own half height, so its underside starts exactly the drop
        // above the floor.
        falling.transform().SetPosition({0, 0.5f + drop, 0});
        if (c.box) {
            falling.AddComponent<engine::BoxCollider>();
        } else {
            falling.AddComponent<engine::SphereCollider>();
        }
        auto& body = falling.AddComponent<engine::Rigidbody>();
        body.mass = mass;
        auto& log = falling.AddComponent<physicstest::ContactLog>(lines);
        physicstest::Steps(world, 150);  // the fall, the impact and a long rest
        EXPECT_EQ(lines, (Lines{"Floor collision-enter Body", "Body collision-enter Floor"}));
        // Stops here on a wrong count, because front() on an empty vector is undefined.
        ASSERT_EQ(log.entered.size(), 1u);
        const engine::Collision& hit = log.entered.front();
        // A dead stop takes the momentum of the fall: m·√(2gh).
        const float momentum = mass * std::sqrt(2.0f * physicstest::kGravity * drop);
        // With g = 9.81 the body lands at about 4.95 units per second, so the momentum is about
        // 9.9 and the allowed error about 1.5.
        EXPECT_NEAR(hit.impulse.y, momentum, 0.15f * momentum);
        // In the body's own report the normal points up, from the floor towards the body.
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
        const auto& floorLog = *world.Find("Floor")->GetComponent<physicstest::ContactLog>();
        ASSERT_EQ(floorLog.entered.size(), 1u);
        // Compared exactly: both sides get the same impulse with the sign turned, not two separate
        // estimates.
        EXPECT_EQ(floorLog.entered.front().impulse, -hit.impulse);
        EXPECT_EQ(floorLog.entered.front().rigidbody, &body);
    }
}

TEST(Trigger, OnABodyNeverReportsThatBody) {
    Lines lines;
    engine::World world;
    engine::Rigidbody& ball = physicstest::MakeBall(world, "Ball", {0, 5, 0});
    ball.useGravity = false;
    // The aura is a child of the ball and its sphere of radius 2 encloses the ball's own collider.
    // Both belong to one body, so this constant overlap must not be reported.
    engine::GameObject& aura = world.CreateObject("Aura", &ball.transform());
    auto& sensor = aura.AddComponent<engine::SphereCollider>();
    sensor.radius = 2.0f;
    sensor.isTrigger = true;
    aura.AddComponent<physicstest::ContactLog>(lines);
    ball.gameObject().AddComponent<physicstest::ContactLog>(lines);
    physicstest::Steps(world, 10);
    EXPECT_TRUE(lines.empty());
    // A collider on a child without a body of its own belongs to the body of its parent.
    EXPECT_EQ(sensor.attachedRigidbody(), &ball);
}

// Destroys whatever enters its trigger.
class Trap : public physicstest::ContactLog {
  public:
    using ContactLog::ContactLog;
    void OnTriggerEnter(engine::GameObject& other) override {
        // Logged before the destruction, while the other object is still whole and its name can be
        // read.
        ContactLog::OnTriggerEnter(other);
        other.world().Destroy(other);
    }
};

TEST(Trigger, AnObjectDestroyedInACallbackHearsAndCausesNoLaterCallback) {
    Lines lines;
    engine::World world;
    // Two traps overlap, so the ball enters both in the same step; the first destroys it.
    engine::GameObject& first = physicstest::MakeStaticBox(world, "TrapA", {3, 0, 0}, {1, 2, 2});
    first.GetComponent<engine::BoxCollider>()->isTrigger = true;
    first.AddComponent<Trap>(lines);
    first.AddComponent<physicstest::ContactLog>(lines);  // after the trap: hears nothing of it
    engine::GameObject& second = physicstest::MakeStaticBox(world, "TrapB", {3, 0, 0}, {1, 2, 2});
    second.GetComponent<engine::BoxCollider>()->isTrigger = true;
    second.AddComponent<physicstest::ContactLog>(lines);
    // The trap destroys this object during the steps, so the reference must not be used after
    // them.
    engine::Rigidbody& ball = physicstest::MakeBall(world, "Ball", {0, 0, 0});
    ball.useGravity = false;
    ball.SetVelocity({5, 0, 0});
    ball.gameObject().AddComponent<physicstest::ContactLog>(lines);
    physicstest::Steps(world, 100);
    // One line proves several things: the second log on TrapA, the log on TrapB and the ball's own
    // log stay silent, and no exit follows for the destroyed ball.
    EXPECT_EQ(lines, (Lines{"TrapA trigger-enter Ball"}));
}

TEST(Kinematic, PaddlePushesABoxThatTheWallStops) {
    engine::World world;
    physicstest::MakeFloor(world);
    physicstest::MakeStaticBox(world, "Wall", {5, 1, 0}, {1, 2, 4});  // face at x 4.5
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition({2, 0.5f, 0});
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::Rigidbody>();
    // The paddle (face at x + 0.5) comes at 6 units/s and stops where the box just fits
    // between it and the wall.
    engine::GameObject& paddle = world.CreateObject("Paddle");
    paddle.transform().SetPosition({0, 0.5f, 0});
    // Three units wide in z against the box's one, so the box cannot slip off the paddle's side.
    paddle.AddComponent<engine::BoxCollider>().size = {1, 1, 3};
    auto& body = paddle.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    struct Push : engine::Component {
        void FixedUpdate() override {
            // Moves 0.12 units per step, so the paddle reaches x 3 after 25 steps and the clamp
            // holds it there. The 0.02 is the step length and has to match the world's.
            const float x = std::min(transform().position().x + 6.0f * 0.02f, 3.0f);
            GetComponent<engine::Rigidbody>()->MovePosition({x, 0.5f, 0});
        }
    };
    paddle.AddComponent<Push>();
    float furthest = 0.0f;
    for (int step = 0; step < 150; ++step) {
        physicstest::Steps(world, 1);
        // Tracks the peak over the run, since the final position alone would hide a box that was
        // pressed into the wall and pushed back out.
        furthest = std::max(furthest, box.transform().position().x);
    }
    // The wall's resistance passes through the box but must not move a kinematic body from where
    // it was sent.
    EXPECT_FLOAT_EQ(paddle.transform().position().x, 3.0f);
    // The paddle's face at 3.5 and the wall's at 4.5 leave exactly the box's width, centred at x
    // 4.
    EXPECT_NEAR(box.transform().position().x, 4.0f, 0.03f) << "pushed up against the wall";
    // Contacts are found once per step: the box may sink one step's travel into the wall.
    EXPECT_LT(furthest, 4.0f + 6.0f * 0.02f + 0.01f) << "never pushed into the wall";
}

}  // namespace
