// Bodies against results worked out by hand from the step rule: velocity first, then position,
// one fixed step of 0.02 s at a time (so a free fall of n steps drops g·dt²·n(n+1)/2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "PhysicsKit.h"
#include "World.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace {

using engine::Vec3;
using physicstest::kGravity;
using physicstest::kStep;

// The highest point its body reaches after the first bounce.
class PeakAfterBounce : public engine::Component {
  public:
    void FixedUpdate() override {
        const float vy = GetComponent<engine::Rigidbody>()->velocity().y;
        // Upward motion counts as a bounce only once a fall was seen in an earlier step. Until
        // then peak stays 0, so the starting height can't pass for the height of the rebound.
        if (falling_ && vy > 0.0f) bounced_ = true;
        falling_ |= vy < 0.0f;
        if (bounced_) peak = std::max(peak, transform().position().y);
    }
    float peak = 0.0f;

  private:
    bool falling_ = false;
    bool bounced_ = false;
};

// Does something to its body in the FixedUpdate of step `step` (counted from 1).
class AtStep : public engine::Component {
  public:
    AtStep(int step, std::function<void(engine::Rigidbody&)> action)
        : step_(step), action_(std::move(action)) {}
    void FixedUpdate() override {
        // The counter goes up on each call and matches once, so the action runs a single time. It
        // acts before the body is moved in that step, which the expected values of the cases below
        // rely on.
        if (++seen_ == step_) action_(*GetComponent<engine::Rigidbody>());
    }

  private:
    int step_;
    std::function<void(engine::Rigidbody&)> action_;
    int seen_ = 0;
};

// A body of the given collider, let down onto the floor from 3 units up.
template <class Shape>
engine::Rigidbody& DroppedOnFloor(engine::World& world, const std::function<void(Shape&)>& shape,
                                  const Vec3& scale = Vec3(1.0f)) {
    physicstest::MakeFloor(world);
    engine::GameObject& object = world.CreateObject("Body");
    object.transform().SetPosition({0, 3, 0});
    object.transform().localScale = scale;
    // The collider gets its dimensions before the body is added and before the first step runs, so
    // no step sees the default shape.
    shape(object.AddComponent<Shape>());
    return object.AddComponent<engine::Rigidbody>();
}

// A box of friction 0.5 on a floor of friction 0.5, sent sliding at 5 units/s.
engine::Rigidbody& SlidingBox(engine::World& world) {
    // Floor and box both get 0.5, because the stopping distance checked below needs a friction of
    // 0.5 for the pair, not for one side only.
    physicstest::MakeFloor(world).GetComponent<engine::BoxCollider>()->material.friction = 0.5f;
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition({0, 0.5f, 0});
    box.AddComponent<engine::BoxCollider>().material.friction = 0.5f;
    auto& body = box.AddComponent<engine::Rigidbody>();
    body.SetVelocity({5, 0, 0});
    return body;
}

// A ball rolling at 4 units/s (spinning to match) with the given rolling friction.
engine::Rigidbody& RollingBall(engine::World& world, float rollingFriction) {
    physicstest::MakeFloor(world);
    auto& ball = physicstest::MakeBall(world, "Ball", {0, 0.5f, 0});
    ball.GetComponent<engine::SphereCollider>()->material.rollingFriction = rollingFriction;
    // Without angular drag, nothing but the contact with the floor can slow the spin, so the two
    // rolling cases differ in rolling friction alone.
    ball.angularDrag = 0.0f;
    ball.SetVelocity({4, 0, 0});
    // The sign matters: at the contact point, 0.5 below the centre, a spin of -8 about z gives -4
    // along x, which cancels the ball's 4. A positive spin would make it skid.
    ball.SetAngularVelocity({0, 0, -8});  // v / r, rolling without slipping
    return ball;
}

// Two balls on children, 2 units apart along x: one body.
engine::Rigidbody& Dumbbell(engine::World& world) {
    physicstest::MakeFloor(world);
    engine::GameObject& bar = world.CreateObject("Dumbbell");
    bar.transform().SetPosition({0, 3, 0});
    // The tilt of 20 degrees puts one ball about 0.68 lower than the other (2·sin 20°), so they
    // land one after the other and the body has to turn level.
    bar.transform().SetRotation(engine::Euler(0, 0, 20));
    for (const float x : {-1.0f, 1.0f}) {
        engine::GameObject& end = world.CreateObject(x < 0 ? "Left" : "Right", &bar.transform());
        end.transform().localPosition = {x, 0, 0};
        end.AddComponent<engine::SphereCollider>().radius = 0.5f;
    }
    return bar.AddComponent<engine::Rigidbody>();
}

// One row of the table: build fills an empty world and returns the body to watch, steps says how
// many fixed steps then run, and check reads the result from that same body. The reference is good
// only while the world lives.
struct BodyCase {
    const char* name;
    std::function<engine::Rigidbody&(engine::World&)> build;
    int steps;
    std::function<void(engine::Rigidbody&)> check;
};

// With gravity off and no floor made, the velocity a case measures comes from what that case
// applies itself.
engine::Rigidbody& Weightless(engine::World& world, float mass) {
    engine::Rigidbody& body = physicstest::MakeBall(world, "Ball", {0, 10, 0}, 0.5f, mass);
    body.useGravity = false;
    return body;
}

// A box resting on the floor, tipped onto one edge by 30 degrees about z.
engine::Rigidbody& TippedBox(engine::World& world, engine::RigidbodyConstraints constraints) {
    physicstest::MakeFloor(world);
    engine::GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    box.transform().SetRotation(engine::Euler(0, 0, 30));
    box.AddComponent<engine::BoxCollider>();
    auto& body = box.AddComponent<engine::Rigidbody>();
    body.constraints = constraints;
    return body;
}

// Gives the tilt from 0 to 180 degrees without its direction; a turn about the vertical doesn't
// show. The clamp is needed because rounding can bring up.y just above 1, where acos returns NaN.
float DegreesFromUpright(const engine::Rigidbody& body) {
    const Vec3 up = body.transform().up();
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// Each build lambda spells out its reference return type; a deduced one would drop the reference
// and return a body by value. The expected numbers follow the discrete step rule, not the
// continuous formulas, and the tolerances are often too tight to confuse the two.
const BodyCase kCases[] = {
    {"free fall over one second: 50 steps of g·dt",
     [](engine::World& w) -> engine::Rigidbody& {
         return physicstest::MakeBall(w, "Ball", {0, 100, 0});
     },
     50,
     [](engine::Rigidbody& b) {
         EXPECT_NEAR(b.velocity().y, -kGravity, 1e-4f);
         // The sum 50·51/2 is 1275, times 0.0004 gives a drop of 0.51·g. The continuous formula
         // would give 0.50·g, well outside the tolerance.
         EXPECT_NEAR(b.transform().position().y, 100.0f - kGravity * kStep * kStep * 50 * 51 / 2,
                     1e-3f);
     }},
    {"gravity of its own replaces the world's",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = physicstest::MakeBall(w, "Ball", {0, 100, 0});
         b.gravityOverride = Vec3(0, -2, 0);
         return b;
     },
     50, [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().y, -2.0f, 1e-4f); }},
    {"the scene's gravity, set sideways",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = physicstest::MakeBall(w, "Ball", {0, 100, 0});
         engine::Physics::SetGravity({1, 0, 0});
         return b;
     },
     50,
     [](engine::Rigidbody& b) {
         EXPECT_NEAR(b.velocity().x, 1.0f, 1e-5f);
         // Exactly zero, since the sideways gravity must replace the downward one and not add to
         // it.
         EXPECT_EQ(b.velocity().y, 0.0f);
     }},
    {"a velocity change of 12 up, the same for 1 kg",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 1.0f);
         b.AddForce({0, 12, 0}, engine::ForceMode::VelocityChange);
         return b;
     },
     1,
     [](engine::Rigidbody& b) {
         EXPECT_NEAR(b.velocity().y, 12.0f, 1e-5f);
         // The new velocity already acts in the same step, so the ball stands at 10.24 after one
         // step, not at 10.
         EXPECT_NEAR(b.transform().position().y, 10.0f + 12.0f * kStep, 1e-4f);
     }},
    {"... and for 10 kg",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 10.0f);
         b.AddForce({0, 12, 0}, engine::ForceMode::VelocityChange);
         return b;
     },
     1, [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().y, 12.0f, 1e-5f); }},
    {"a force of 10 N on 2 kg acts over one step only: F/m·dt",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 2.0f);
         // The result should be 10/2·0.02 = 0.1. Five steps are run to show that the force is
         // dropped after the first; if it stayed on, the velocity would reach 0.5.
         b.AddForce({10, 0, 0});
         return b;
     },
     5, [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().x, 10.0f / 2.0f * kStep, 1e-6f); }},
    {"an impulse of 4 N·s on 2 kg",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 2.0f);
         // An impulse is divided by the mass but not multiplied by the step time: 4/2 = 2 at once.
         b.AddForce({4, 0, 0}, engine::ForceMode::Impulse);
         return b;
     },
     1, [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().x, 2.0f, 1e-5f); }},
    {"an acceleration of 5 over one step, whatever the mass",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 3.0f);
         // Expected is 5·0.02 = 0.1; dividing by the mass of 3 would leave about 0.033.
         b.AddForce({0, 0, 5}, engine::ForceMode::Acceleration);
         return b;
     },
     1, [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().z, 5.0f * kStep, 1e-6f); }},
    {"a torque impulse of 0.1 spins a 1 kg ball of radius 0.5 (I = 0.1) at 1 rad/s",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 1.0f);
         // Angular drag is off so that it can't take a share of the spin within the one step
         // measured.
         b.angularDrag = 0.0f;
         b.AddTorque({0, 0.1f, 0}, engine::ForceMode::Impulse);
         return b;
     },
     1, [](engine::Rigidbody& b) { EXPECT_NEAR(b.angularVelocity().y, 1.0f, 1e-5f); }},
    {"drag 1 keeps 98 % of the velocity each step",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 1.0f);
         // The factor per step is 1 - 1·0.02 = 0.98, so 10 falls to about 3.64 after 50 steps. An
         // exponential decay would give about 3.68 and miss the tolerance.
         b.drag = 1.0f;
         b.SetVelocity({10, 0, 0});
         return b;
     },
     50,
     [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().x, 10.0f * std::pow(0.98f, 50), 1e-3f); }},
    {"a ball with bounciness 0.8 dropped 2 units rises 0.8² × 2 again",
     [](engine::World& w) -> engine::Rigidbody& {
         physicstest::MakeFloor(w);
         // The centre at 2.5 with radius 0.5 leaves 2 units to fall. The rebound keeps 0.8 of the
         // speed and so 0.64 of the height, 1.28.
         auto& b = physicstest::MakeBall(w, "Ball", {0, 2.5f, 0});
         b.GetComponent<engine::SphereCollider>()->material.bounciness = 0.8f;
         b.gameObject().AddComponent<PeakAfterBounce>();
         return b;
     },
     150,
     [](engine::Rigidbody& b) {
         // The peak is recorded for the centre, so the radius comes off before it is compared with
         // the height of the rise.
         EXPECT_NEAR(b.GetComponent<PeakAfterBounce>()->peak - 0.5f, 0.8f * 0.8f * 2.0f, 0.06f);
     }},
    {"a tipped box without locks falls flat",
     [](engine::World& w) -> engine::Rigidbody& {
         return TippedBox(w, engine::RigidbodyConstraints::None);
     },
     150, [](engine::Rigidbody& b) { EXPECT_LT(std::fmod(DegreesFromUpright(b), 90.0f), 1.0f); }},
    {"a rotation lock keeps the tipped box on its edge, turned exactly as placed",
     [](engine::World& w) -> engine::Rigidbody& {
         return TippedBox(w, engine::RigidbodyConstraints::FreezeRotation);
     },
     150, [](engine::Rigidbody& b) { EXPECT_NEAR(DegreesFromUpright(b), 30.0f, 1e-3f); }},
    {"a position lock on y holds a body up against gravity",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = physicstest::MakeBall(w, "Ball", {0, 100, 0});
         b.constraints = engine::RigidbodyConstraints::FreezePositionY;
         // The 5 upward is there to show that the lock holds against the body's own velocity as
         // well as gravity, while x stays free and covers 1 unit in the second.
         b.SetVelocity({1, 5, 0});
         return b;
     },
     50,
     [](engine::Rigidbody& b) {
         EXPECT_EQ(b.transform().position().y, 100.0f);
         EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-4f);
     }},
    {"placed by code at step 26, it falls on from there with the velocity it had",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = physicstest::MakeBall(w, "Ball", {0, 100, 0});
         // By then 25 steps of falling are done. The move happens before step 26 shifts the body,
         // so that step already starts from height 50.
         b.gameObject().AddComponent<AtStep>(26, [](engine::Rigidbody& r) {
             r.transform().SetPosition({3, 50, 0});
         });
         return b;
     },
     50,
     [](engine::Rigidbody& b) {
         // The full second's velocity is expected, because setting the position must not reset the
         // speed gathered before it.
         EXPECT_NEAR(b.velocity().y, -kGravity, 1e-4f);
         // Steps 26..50 move it by the velocities of steps 26..50.
         const float fall = kGravity * kStep * kStep * (50 * 51 / 2 - 25 * 26 / 2);
         // The velocities of steps 26 to 50 add up to 1275 - 325 = 950 step units, a fall of
         // 0.38·g below 50.
         EXPECT_NEAR(b.transform().position().y, 50.0f - fall, 1e-3f);
         EXPECT_EQ(b.transform().position().x, 3.0f);
     }},
    {"two balls on children fall as one body and come to rest on both",
     [](engine::World& w) -> engine::Rigidbody& { return Dumbbell(w); }, 150,
     [](engine::Rigidbody& b) {
         // The body's origin lies midway between the two balls, so once both touch the floor it
         // stands at their radius.
         EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f);
         EXPECT_NEAR(b.transform().right().y, 0.0f, 0.01f);  // level
         // The distance between the children must still be 2, which shows that contacts moved the
         // whole body and not one ball by itself.
         EXPECT_NEAR(glm::distance(b.gameObject().FindChild("Left")->transform().position(),
                                   b.gameObject().FindChild("Right")->transform().position()),
                     2.0f, 1e-4f);
     }},
    {"a box sliding at 5 with friction 0.5 stops after v²/(2μg)",
     [](engine::World& w) -> engine::Rigidbody& { return SlidingBox(w); }, 100,
     [](engine::Rigidbody& b) {
         // This comes to 25/kGravity. Stopping takes 5/(0.5·g) seconds, and the 100 steps allow 2
         // seconds for it.
         EXPECT_NEAR(b.transform().position().x, 25.0f / (2.0f * 0.5f * kGravity), 0.1f);
         EXPECT_NEAR(b.velocity().x, 0.0f, 1e-3f);
     }},
    {"a ball without rolling friction rolls on",
     [](engine::World& w) -> engine::Rigidbody& { return RollingBall(w, 0.0f); }, 100,
     [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().x, 4.0f, 0.05f); }},
    {"rolling friction brings it to rest",
     [](engine::World& w) -> engine::Rigidbody& { return RollingBall(w, 0.1f); }, 250,
     [](engine::Rigidbody& b) { EXPECT_NEAR(b.velocity().x, 0.0f, 0.01f); }},
    {"a cylinder of height 2 stands on the floor at half its height",
     [](engine::World& w) -> engine::Rigidbody& {
         return DroppedOnFloor<engine::CylinderCollider>(w, [](auto& c) { c.height = 2.0f; });
     },
     100, [](engine::Rigidbody& b) { EXPECT_NEAR(b.transform().position().y, 1.0f, 0.01f); }},
    {"a capsule along x lies on the floor at its radius",
     [](engine::World& w) -> engine::Rigidbody& {
         return DroppedOnFloor<engine::CapsuleCollider>(w, [](auto& c) {
             c.height = 3.0f;
             c.radius = 0.25f;
             c.direction = 0;
         });
     },
     100,
     [](engine::Rigidbody& b) {
         // Lying down, the centre rests at the radius of 0.25; standing on its end it would be at
         // half the height, 1.5.
         EXPECT_NEAR(b.transform().position().y, 0.25f, 0.01f);
         EXPECT_NEAR(b.transform().up().y, 1.0f, 1e-3f) << "it did not tip";
     }},
    {"a ball of radius 0.5 scaled by 2 rests at 1",
     [](engine::World& w) -> engine::Rigidbody& {
         // The empty lambda leaves the collider at its default radius, so the scale alone accounts
         // for the doubled resting height.
         return DroppedOnFloor<engine::SphereCollider>(
             w, [](auto&) {}, Vec3(2.0f));
     },
     100, [](engine::Rigidbody& b) { EXPECT_NEAR(b.transform().position().y, 1.0f, 0.01f); }},
    {"Sleep stops a gliding body where it is, until a push wakes it",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 1.0f);
         b.SetVelocity({1, 0, 0});
         b.gameObject().AddComponent<AtStep>(11, [](engine::Rigidbody& r) { r.Sleep(); });
         return b;
     },
     20,
     [](engine::Rigidbody& b) {
         EXPECT_TRUE(b.IsSleeping());
         EXPECT_EQ(b.velocity(), Vec3(0.0f));
         // Ten steps at speed 1 cover 0.2. Sleep comes before the movement of step 11, so that
         // step adds nothing.
         EXPECT_NEAR(b.transform().position().x, 10 * kStep, 1e-5f);
     }},
    {"... and a push wakes it",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = Weightless(w, 1.0f);
         b.gameObject().AddComponent<AtStep>(1, [](engine::Rigidbody& r) { r.Sleep(); });
         // Each AtStep keeps its own count, so two on one object don't disturb each other. This
         // one also needs FixedUpdate to go on being called while the body sleeps.
         b.gameObject().AddComponent<AtStep>(10, [](engine::Rigidbody& r) {
             r.AddForce({0, 0, 2}, engine::ForceMode::VelocityChange);
         });
         return b;
     },
     20,
     [](engine::Rigidbody& b) {
         EXPECT_FALSE(b.IsSleeping());
         EXPECT_NEAR(b.velocity().z, 2.0f, 1e-5f);
     }},
    {"a kinematic body made dynamic at step 26 falls from where it stood",
     [](engine::World& w) -> engine::Rigidbody& {
         auto& b = physicstest::MakeBall(w, "Ball", {0, 100, 0});
         b.isKinematic = true;
         // The flag is cleared before step 26 moves the body, which leaves 25 steps of falling: a
         // speed of 0.5·g and a drop of 325·0.0004·g = 0.13·g.
         b.gameObject().AddComponent<AtStep>(26,
                                             [](engine::Rigidbody& r) { r.isKinematic = false; });
         return b;
     },
     50,
     [](engine::Rigidbody& b) {
         EXPECT_NEAR(b.velocity().y, -kGravity * kStep * 25, 1e-4f);
         EXPECT_NEAR(b.transform().position().y, 100.0f - kGravity * kStep * kStep * 25 * 26 / 2,
                     1e-3f);
     }},
    {"a body under a falling parent body falls as if alone",
     [](engine::World& w) -> engine::Rigidbody& {
         engine::GameObject& parent = w.CreateObject("Parent");
         parent.transform().SetPosition({0, 100, 0});
         engine::GameObject& child = w.CreateObject("Child", &parent.transform());
         child.transform().localPosition = {2, 0, 0};
         child.AddComponent<engine::SphereCollider>();
         auto& inner = child.AddComponent<engine::Rigidbody>();  // joins first, moves second
         parent.AddComponent<engine::SphereCollider>();
         parent.AddComponent<engine::Rigidbody>();
         return inner;
     },
     50,
     [](engine::Rigidbody& b) {
         // If the parent's fall were added to the child's own, the child would drop 1.02·g instead
         // of 0.51·g.
         EXPECT_NEAR(b.transform().position().y, 100.0f - kGravity * kStep * kStep * 50 * 51 / 2,
                     1e-3f);
         EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-4f);
     }},
    {"a body at rest is awake for its first 0.4 s",
     [](engine::World& w) -> engine::Rigidbody& {
         physicstest::MakeFloor(w);
         // Placed at its resting height, the ball has no fall to finish first, so its time at rest
         // counts from the start. These 20 steps last 0.4 s; the next case runs 30, or 0.6 s, to
         // pass the half second.
         return physicstest::MakeBall(w, "Ball", {0, 0.5f, 0});
     },
     20, [](engine::Rigidbody& b) { EXPECT_FALSE(b.IsSleeping()); }},
    {"... and asleep, with no velocity, once at rest for half a second",
     [](engine::World& w) -> engine::Rigidbody& {
         physicstest::MakeFloor(w);
         return physicstest::MakeBall(w, "Ball", {0, 0.5f, 0});
     },
     30,
     [](engine::Rigidbody& b) {
         EXPECT_TRUE(b.IsSleeping());
         // Exactly zero is expected, as falling asleep must clear whatever small velocity the
         // contact left.
         EXPECT_EQ(b.velocity(), Vec3(0.0f));
     }},
};

TEST(Rigidbody, MovesAsTheStepRuleSays) {
    // Each case gets a world of its own, so no bodies carry over to the next. The checks use
    // EXPECT macros, so a failing case doesn't stop the ones after it, and the trace puts its name
    // into the failure message.
    for (const BodyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Rigidbody& body = c.build(world);
        physicstest::Steps(world, c.steps);
        c.check(body);
    }
}

}  // namespace
