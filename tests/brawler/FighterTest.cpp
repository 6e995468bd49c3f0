// The brawler fighter on a floor with real Bullet bodies: its hit test at an attack's end, the
// attacks of keys, gamepad and on-screen buttons, steering by stick and buttons, and the
// relayed placement of the other players' fighters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/FighterTemplates.h"
#include "figure/Figure.h"

namespace {

using engine::Vec3;
using fightertest::Floor;
using fightertest::kStep;

struct Target {
    const char* id;
    Vec3 at;  // from the attacker, who stands at the origin
    bool knockedOut;
    bool inReach;
};
// Squared distances: 9.9 and 9 are in reach, exactly 10 and beyond are not.
const Target kTargets[] = {
    {"near", {3.0f, 0.0f, std::sqrt(0.9f)}, false, true},    // 9.9
    {"behind", {0.0f, 0.0f, -3.0f}, false, true},            // 9, facing does not matter
    {"edge", {-1.0f, 0.0f, 3.0f}, false, false},             // exactly 10
    {"far", {-5.0f, 0.0f, -5.0f}, false, false},             // 50
    {"lying", {-3.0f, 0.0f, std::sqrt(0.5f)}, true, false},  // 9.5 but knocked out
};

struct Attack {
    const char* how;
    std::function<void(GangFighter::PlayerController&, bool down)> press;
    float seconds;  // how long the attack lasts
    const char* command;
};
const Attack kAttacks[] = {
    {"left ctrl", [](auto&, bool down) { engine::Input::SetKey("left ctrl", down); },
     GangFighter::kPunchTime, "isPunch"},
    {"m", [](auto&, bool down) { engine::Input::SetKey("m", down); }, GangFighter::kKickTime,
     "isKick"},
    {"gamepad west", [](auto&, bool down) { engine::Input::SetKey("joystick button 2", down); },
     GangFighter::kPunchTime, "isPunch"},
    {"gamepad north", [](auto&, bool down) { engine::Input::SetKey("joystick button 3", down); },
     GangFighter::kKickTime, "isKick"},
    {"punch button",
     [](GangFighter::PlayerController& f, bool down) {
         down ? f.EnableKey("punch") : f.DisableKey("punch");
     },
     GangFighter::kPunchTime, "isPunch"},
    {"kick button",
     [](GangFighter::PlayerController& f, bool down) {
         down ? f.EnableKey("kick") : f.DisableKey("kick");
     },
     GangFighter::kKickTime, "isKick"},
};

TEST(BrawlerFighter, TheFirstAttackReportsEachFighterInReachOnceAtItsEnd) {
    for (const Attack& attack : kAttacks) {
        SCOPED_TRACE(attack.how);
        Floor floor;
        auto& me = floor.Fighter("me", Vec3(0.0f), true);
        for (const Target& t : kTargets) {
            auto& other = floor.Fighter(t.id, t.at, false);
            Floor::HealthOf(other).onRagdollAnim = t.knockedOut;
        }
        floor.Steps(5);  // everyone stands
        floor.sent.Clear();
        const double start = floor.world.time().time();
        // A press as short as one frame (the button's press and release between two steps).
        attack.press(me, true);
        if (std::string_view(attack.how).ends_with("button")) attack.press(me, false);
        floor.Steps(1);
        attack.press(me, false);
        floor.Seconds(attack.seconds - 0.1f);
        EXPECT_EQ(floor.sent.CountStarting("DAMAGE"), 0) << "nothing before the attack ends";
        EXPECT_GT(floor.sent.Count(std::string("ANIMATION ") + attack.command), 0);
        floor.Seconds(1.5f);
        std::vector<std::string> expected;
        for (const Target& t : kTargets)
            if (t.inReach) expected.push_back(std::string("DAMAGE me ") + t.id);
        const std::vector<std::string> reports = floor.sent.Starting("DAMAGE");
        EXPECT_EQ(reports, expected);
        for (std::size_t i = 0; i < floor.sent.lines.size(); ++i) {
            if (!floor.sent.lines[i].starts_with("DAMAGE")) continue;
            EXPECT_NEAR(floor.sent.times[i] - start, attack.seconds, 3 * kStep) << "at its end";
        }
    }
}

TEST(BrawlerFighter, AKnockedOutFighterNeitherSwingsNorJumps) {
    Floor floor;
    auto& me = floor.Fighter("me", Vec3(0.0f), true);
    floor.Fighter("you", Vec3(0.0f, 0.0f, 2.0f), false);
    floor.Steps(5);
    Floor::HealthOf(me).onRagdollAnim = true;
    floor.sent.Clear();
    me.EnableKey("punch");
    engine::Input::SetKey("m", true);
    me.EnableKey("jump");
    floor.Seconds(1.5f);
    me.DisableKey("punch");
    engine::Input::SetKey("m", false);
    me.DisableKey("jump");
    EXPECT_EQ(floor.sent.CountStarting("DAMAGE"), 0);
    EXPECT_EQ(floor.sent.Count("ANIMATION isPunch") + floor.sent.Count("ANIMATION isKick"), 0);
    EXPECT_FALSE(me.isJumping);
}

TEST(BrawlerFighter, AHeldAttackRepeatsAndEachRepeatLandsOnce) {
    const struct {
        const char* how;
        std::function<void(GangFighter::PlayerController&, bool)> hold;
    } holds[] = {
        {"punch button",
         [](auto& f, bool down) { down ? f.EnableKey("punch") : f.DisableKey("punch"); }},
        {"left ctrl", [](auto&, bool down) { engine::Input::SetKey("left ctrl", down); }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.how);
        Floor floor;
        auto& me = floor.Fighter("me", Vec3(0.0f), true);
        floor.Fighter("you", Vec3(0.0f, 0.0f, 2.0f), false);
        floor.Steps(5);
        floor.sent.Clear();
        hold.hold(me, true);
        floor.Seconds(2.0f);
        hold.hold(me, false);
        floor.Seconds(1.0f);
        // Each punch lasts 0.45 s and the next begins once the animation has left it.
        const int punches = floor.sent.Count("DAMAGE me you");
        EXPECT_GE(punches, 3);
        EXPECT_LE(punches, 5);
        EXPECT_FALSE(me.isPunch);
        floor.sent.Clear();
        floor.Seconds(1.0f);
        EXPECT_EQ(floor.sent.CountStarting("DAMAGE"), 0) << "released, it stops";
    }
}

struct SteerCase {
    const char* what;
    float horizontal, vertical;  // the stick, by the axes it reads off centre
    std::vector<const char*> buttons;
    bool knockedOut;
    float turnDegrees;  // per second, positive to the right
    float forward;      // units per second along its facing
    const char* command;
};

TEST(BrawlerFighter, StickAndDirectionButtonsSteerAndEveryStepReportsPlaceAndAnimation) {
    const SteerCase cases[] = {
        {"stick right and up", 1.0f, 1.0f, {}, false, 150.0f, 3.0f, "IsWalk"},
        {"stick halfway right and up", 0.4f, 0.3f, {}, false, 150.0f, 3.0f, "IsWalk"},
        {"stick down", 0.0f, -1.0f, {}, false, 0.0f, -3.0f, "IsWalkBack"},
        {"stick left: turns on the spot", -1.0f, 0.0f, {}, false, -150.0f, 0.0f, "IsWalkBack"},
        {"standing still", 0.0f, 0.0f, {}, false, 0.0f, 0.0f, "IsIdle"},
        {"up and right buttons", 0.0f, 0.0f, {"up", "right"}, false, 150.0f, 3.0f, "IsWalk"},
        {"the stick wins over a button", 0.0f, -1.0f, {"up"}, false, 0.0f, -3.0f, "IsWalkBack"},
        {"knocked out, the stick is ignored", 1.0f, 1.0f, {"up"}, true, 0.0f, 0.0f, "IsIdle"},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Floor floor;
        auto& me = floor.Fighter("me", Vec3(0.0f), true);
        floor.Steps(5);
        Floor::HealthOf(me).onRagdollAnim = c.knockedOut;
        engine::Input::SetAnalogAxis("Horizontal", c.horizontal);
        engine::Input::SetAnalogAxis("Vertical", c.vertical);
        for (const char* button : c.buttons) me.EnableKey(button);
        floor.Steps(2);
        floor.sent.Clear();
        constexpr int kSteps = 10;
        for (int i = 0; i < kSteps; ++i) {
            engine::Transform& self = me.transform();
            const Vec3 before = self.position();
            const Vec3 facing = self.forward();
            floor.Steps(1);
            const Vec3 moved = self.position() - before;
            const float turned = glm::degrees(
                std::atan2(glm::cross(facing, self.forward()).y, glm::dot(facing, self.forward())));
            EXPECT_NEAR(turned / kStep, c.turnDegrees, 1.0f) << "step " << i;
            EXPECT_NEAR(glm::dot(moved, self.forward()) / kStep, c.forward, 0.2f) << "step " << i;
        }
        EXPECT_EQ(floor.sent.Count("POS_AND_ROT"), kSteps);
        EXPECT_EQ(floor.sent.Count(std::string("ANIMATION ") + c.command), kSteps);
        engine::Input::SetAnalogAxis("Horizontal", std::nullopt);
        engine::Input::SetAnalogAxis("Vertical", std::nullopt);
    }
}

TEST(BrawlerFighter, RelayedPlacesMoveOnlyOtherFightersThatAreNotJumping) {
    const struct {
        const char* what;
        bool local;
        bool jumping;
        bool moves;
    } cases[] = {
        {"another player's fighter", false, false, true},
        {"the own fighter", true, false, false},
        {"another player's fighter mid-jump", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Floor floor;
        auto& fighter = floor.Fighter("f", Vec3(0.0f), c.local);
        floor.Steps(5);
        if (c.jumping) {
            fighter.UpdateJump();
            floor.Steps(2);
            ASSERT_TRUE(fighter.isJumping);
        }
        const Vec3 before = fighter.transform().position();
        const engine::Quat turn = engine::AngleAxis(90.0f, engine::kUp);
        fighter.UpdatePosition(Vec3(4.0f, 0.0f, 4.0f));
        fighter.UpdateRotation(turn);
        const Vec3 after = fighter.transform().position();
        if (c.moves) {
            EXPECT_EQ(after, Vec3(4.0f, 0.0f, 4.0f));
        } else {
            EXPECT_EQ(after, before);
        }
        const bool turned = std::abs(glm::dot(fighter.transform().rotation(), turn)) > 0.999f;
        EXPECT_EQ(turned, !c.local);
    }
}

TEST(BrawlerFighter, ALookIndexDressesTheFigureAndAnUnknownOneDressesItInTheFirst) {
    const struct {
        int asked, worn;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {1000, 0}};
    Floor floor;
    auto& fighter = floor.Fighter("f", Vec3(0.0f), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        fighter.SetUpCharacter(c.asked);
        EXPECT_EQ(fighter.character_index, c.worn);
        EXPECT_EQ(fighter.model->look(),
                  GangFighter::kLooks[static_cast<std::size_t>(c.worn)].figureLook);
    }
}

TEST(BrawlerFighter, JumpRisesAndEndsOnTheFirstGroundedStepAfterItsCountdown) {
    Floor floor;
    auto& me = floor.Fighter("me", Vec3(0.0f), true);
    floor.Steps(5);
    EXPECT_TRUE(me.onGrounded);
    engine::Input::SetKey("space", true);
    floor.Steps(1);
    engine::Input::SetKey("space", false);
    EXPECT_TRUE(me.isJumping);
    float highest = 0.0f;
    int steps = 0;
    for (; steps < 150 && me.isJumping; ++steps) {
        floor.Steps(1);
        highest = std::max(highest, me.transform().position().y);
    }
    EXPECT_FALSE(me.isJumping);
    EXPECT_GT(highest, 0.8f);
    EXPECT_LT(highest, 2.0f);
    EXPECT_GE(steps * kStep, me.jumpdelay);
}

}  // namespace
