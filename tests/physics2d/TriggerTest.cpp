// Trigger callbacks: after the step, to the components of both objects, once per pair of
// objects however many of their colliders touch, and never to or about a destroyed object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Scene2D.h"

namespace {

using physics2dtest::Vec2;
using Events = std::vector<std::string>;

// Writes "enter <other> at <own x>" and "exit <other>"; may act on an enter.
class TriggerLog : public engine::Component {
  public:
    explicit TriggerLog(Events& events) : events_(events) {}
    std::function<void(engine::GameObject& other)> onEnter;

    void OnTriggerEnter2D(engine::GameObject& other) override {
        const int x = static_cast<int>(std::lround(transform().position().x * 10.0f));
        events_.push_back("enter " + other.name + " at " + std::to_string(x));
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(engine::GameObject& other) override {
        events_.push_back("exit " + other.name);
    }

  private:
    Events& events_;
};

// A character of a box and a circle that overlap along x, and a bullet crossing both at 40
// units per second: 0.8 units a step. The bullet (radius 0.1) touches the box from x = -0.6
// to 0.6 and the circle from 0.2 to 1.4; starting at -4.4 it is at -0.4 after step 5 (box),
// 0.4 after step 6 (both), 1.2 after step 7 (circle) and 2.0 after step 8 (neither).
struct Crossing {
    Events characterEvents;
    Events bulletEvents;
    engine::World world;
    engine::GameObject& character = physics2dtest::Place(world, "Character", {0.0f, 0.0f});
    engine::GameObject& bullet = physics2dtest::Place(world, "Bullet", {-4.4f, 0.0f});
    TriggerLog& characterLog = character.AddComponent<TriggerLog>(characterEvents);
    TriggerLog& bulletLog = bullet.AddComponent<TriggerLog>(bulletEvents);

    Crossing() {
        physics2dtest::AddBody(character, 0.0f).fixedRotation = true;
        physics2dtest::AddBox(character, {1.0f, 1.0f});
        physics2dtest::AddCircle(character, 0.5f, {0.8f, 0.0f});
        physics2dtest::AddBody(bullet, 0.0f).SetVelocity({40.0f, 0.0f});
        physics2dtest::AddCircle(bullet, 0.1f, {}, true);
    }
};

TEST(Triggers, AFastBulletEntersAndLeavesACharacterOfTwoCollidersOnce) {
    Crossing c;
    physics2dtest::Steps(c.world, 12);
    // Callbacks come after the step: the bullet is already where the step put it.
    EXPECT_EQ(c.bulletEvents, (Events{"enter Character at -4", "exit Character"}));
    EXPECT_EQ(c.characterEvents, (Events{"enter Bullet at 0", "exit Bullet"}));
}

TEST(Triggers, CallbacksAreTheSameWhenOneFrameRunsManySteps) {
    Crossing c;
    c.world.Frame(0.25f);  // twelve steps in one frame
    EXPECT_EQ(c.bulletEvents, (Events{"enter Character at -4", "exit Character"}));
    EXPECT_EQ(c.characterEvents, (Events{"enter Bullet at 0", "exit Bullet"}));
}

// Whatever ends the bullet, nothing more reaches or mentions it, not even in the later steps
// of the same frame, while its storage still waits for the frame's end.
struct EndCase {
    std::string name;
    std::function<void(Crossing&)> arrange;
    Events bullet;
    Events character;
};

class BulletEnds : public testing::TestWithParam<EndCase> {};

TEST_P(BulletEnds, NothingMoreIsCalledForIt) {
    Crossing c;
    GetParam().arrange(c);
    c.world.Frame(0.25f);
    EXPECT_EQ(c.bulletEvents, GetParam().bullet);
    EXPECT_EQ(c.characterEvents, GetParam().character);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletEnds,
    testing::Values(
        // The character's colliders are older, so the character hears of the pair first.
        EndCase{"DestroysItselfOnEnter",
                [](Crossing& c) {
                    c.bulletLog.onEnter = [&c](engine::GameObject&) { c.world.Destroy(c.bullet); };
                },
                {"enter Character at -4"},
                {"enter Bullet at 0"}},
        EndCase{"TheCharacterDestroysItOnEnter",
                [](Crossing& c) {
                    c.characterLog.onEnter = [&c](engine::GameObject& other) {
                        c.world.Destroy(other);
                    };
                },
                {},
                {"enter Bullet at 0"}},
        EndCase{"DestroyedInFixedUpdateBeforeTheStepThatReachesTheCharacter",
                [](Crossing& c) {
                    c.world.CreateObject("Script").AddComponent<physics2dtest::StepScript>(
                        [&c](int step) {
                            if (step == 5) c.world.Destroy(c.bullet);
                        });
                },
                {},
                {}},
        // A deactivated character hears nothing; the bullet still hears that it left.
        EndCase{"TheCharacterIsDeactivatedInside",
                [](Crossing& c) {
                    c.world.CreateObject("Script").AddComponent<physics2dtest::StepScript>(
                        [&c](int step) {
                            if (step == 7) c.character.SetActive(false);
                        });
                },
                {"enter Character at -4", "exit Character"},
                {"enter Bullet at 0"}}),
    [](const testing::TestParamInfo<EndCase>& param) { return param.param.name; });

TEST(Triggers, TwoSolidCollidersTouchingCallNothing) {
    Crossing c;
    c.bullet.GetComponent<engine::CircleCollider2D>()->isTrigger = false;
    physics2dtest::Steps(c.world, 12);
    EXPECT_TRUE(c.bulletEvents.empty());
    EXPECT_TRUE(c.characterEvents.empty());
}

}  // namespace
