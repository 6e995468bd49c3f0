// The gunner at the fixed step with real 2D physics: running, the on-screen buttons, jumping
// and another player's gunner at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "input/Input.h"
#include "input/SceneButtons.h"

namespace {

using fightertest::Level;
using Shooter2D::Player2DManager;
using State = Player2DManager::statebehaviour;

float X(const Player2DManager& gunner) {
    return gunner.transform().position().x;
}
float Y(const Player2DManager& gunner) {
    return gunner.transform().position().y;
}

TEST(Fighter, HoldingRightRunsFourUnitsASecondReportingEachStepAndStopsAtTheLimit) {
    Level level;
    Player2DManager& gunner = level.Gunner("me", 12.0f, true);
    level.Steps(10);  // settles on the ground
    level.sent.lines.clear();
    const float start = X(gunner);

    gunner.EnableKey("right");
    for (int step = 1; step <= 50; ++step) {
        const std::size_t before = level.sent.lines.size();
        level.Steps(1);
        const std::vector<std::string> stepLines(level.sent.lines.begin() + before,
                                                 level.sent.lines.end());
        ASSERT_EQ(stepLines.size(), 2u) << "step " << step;
        EXPECT_TRUE(stepLines[0].starts_with("POS_AND_ROT me:")) << stepLines[0];
        EXPECT_EQ(stepLines[1], "ANIMATION OnRun") << "step " << step;
    }
    EXPECT_NEAR(X(gunner) - start, 4.0f, 0.01f) << "one second of running";
    EXPECT_EQ(gunner.currentStateBehaviour, State::RUN);
    // The report reads back as where the gunner is, facing right.
    const std::string& last = level.sent.lines.back() == "ANIMATION OnRun"
                                  ? level.sent.lines[level.sent.lines.size() - 2]
                                  : level.sent.lines.back();
    EXPECT_TRUE(last.find(":0;0;0;1") != std::string::npos) << last;

    level.Steps(50);  // a second more would pass the marker at 18
    EXPECT_LT(X(gunner), fightertest::kRightLimit - gunner.MaxDistance);
    EXPECT_GT(X(gunner), fightertest::kRightLimit - gunner.MaxDistance - 0.081f);

    gunner.DisableKey("right");
    level.sent.lines.clear();
    level.Steps(20);
    EXPECT_EQ(gunner.currentStateBehaviour, State::IDLE);
    EXPECT_TRUE(level.sent.lines.empty()) << "a resting gunner sends nothing, from the release on";
}

// On-screen buttons pressed and released at chosen steps; what the last steps show.
TEST(Fighter, OnScreenButtonsStayInChargeWhileAnyIsHeld) {
    struct Press {
        int step;
        const char* key;
        bool down;
    };
    struct Row {
        const char* what;
        std::vector<Press> presses;
        float stepAtEnd;  // x moved per step over the last eleven steps
        bool onMobileButton;
    };
    const Row rows[] = {
        {"right held while attack is pressed and released",
         {{1, "right", true}, {5, "attack", true}, {8, "attack", false}},
         0.08f,
         true},
        {"right held while jump is pressed and released",
         {{1, "right", true}, {5, "jump", true}, {6, "jump", false}},
         0.08f,
         true},
        {"left held while right is pressed and released",
         {{1, "left", true}, {3, "right", true}, {6, "right", false}},
         -0.08f,
         true},
        {"right pressed and released", {{1, "right", true}, {6, "right", false}}, 0.0f, false},
    };
    for (const Row& row : rows) {
        Level level;
        Player2DManager& gunner = level.Gunner("me", 0.0f, true);
        level.Steps(10);
        float before = 0.0f;
        for (int step = 1; step <= 60; ++step) {
            for (const Press& press : row.presses) {
                if (press.step != step) continue;
                if (press.down)
                    gunner.EnableKey(press.key);
                else
                    gunner.DisableKey(press.key);
            }
            if (step == 50) before = X(gunner);
            level.Steps(1);
        }
        EXPECT_NEAR((X(gunner) - before) / 11.0f, row.stepAtEnd, 1e-3f) << row.what;
        EXPECT_EQ(gunner.onMobileButton, row.onMobileButton) << row.what;
    }
}

// J is the scene's "Jump": the gunner rises about two units, lands and can jump again.
TEST(Fighter, AJumpRisesAboutTwoUnitsAndLands) {
    Level level;
    engine::BindSceneButton(level.world, "Jump", {"j", "joystick button 0"});
    Player2DManager& gunner = level.Gunner("me", 0.0f, true);
    level.Steps(10);
    const float ground = Y(gunner);
    ASSERT_TRUE(gunner.isGrounded);
    level.sent.lines.clear();

    engine::Input::SetKey("j", true);
    level.Steps(3);
    engine::Input::SetKey("j", false);
    EXPECT_EQ(level.sent.Count("JUMP"), 3) << "one JUMP per step the button is held";
    float peak = ground;
    bool landed = false;
    for (int step = 0; step < 100; ++step) {
        level.Steps(1);
        peak = std::max(peak, Y(gunner));
        if (step > 10 && gunner.isGrounded && !gunner.jumped) {
            landed = true;
            break;
        }
    }
    EXPECT_NEAR(peak - ground, 2.0f, 0.25f);
    EXPECT_TRUE(landed) << "back on the ground within two seconds";
    EXPECT_NEAR(Y(gunner), ground, 0.02f);
    EXPECT_EQ(level.sent.Count("JUMP"), 3);

    // The space bar is no jump in this scene; J again is.
    engine::Input::SetKey("space", true);
    level.Steps(2);
    engine::Input::SetKey("space", false);
    EXPECT_EQ(level.sent.Count("JUMP"), 3);
    level.Steps(20);
    engine::Input::SetKey("j", true);
    level.Steps(1);
    engine::Input::SetKey("j", false);
    level.Steps(15);
    EXPECT_GT(Y(gunner) - ground, 1.0f) << "a second jump";
}

// Another player's gunner runs while news of it comes and idles 0.2 s after the last.
TEST(Fighter, ARemoteGunnerIdlesOnlyAfterAFifthOfASecondWithoutNews) {
    struct Row {
        const char* what;
        std::function<void(Player2DManager&, int step)> news;
        std::vector<std::pair<int, State>> expected;  // state after the step
    };
    const auto moveEachStep = [](Player2DManager& gunner, int step) {
        gunner.UpdatePosition({0.05f * static_cast<float>(step), 0.0f, 0.0f});
    };
    const Row rows[] = {
        {"one animation, then silence",
         [](Player2DManager& gunner, int step) {
             if (step == 1) gunner.UpdateAnimator("OnRun");
         },
         {{1, State::RUN}, {9, State::RUN}, {11, State::IDLE}, {30, State::IDLE}}},
        {"a run and a move each step",
         [&](Player2DManager& gunner, int step) {
             if (step == 1) gunner.UpdateAnimator("OnRun");
             moveEachStep(gunner, step);
         },
         {{1, State::RUN}, {20, State::RUN}, {50, State::RUN}}},
        {"moves that stop after step 20",
         [&](Player2DManager& gunner, int step) {
             if (step == 1) gunner.UpdateAnimator("OnRun");
             if (step <= 20) moveEachStep(gunner, step);
         },
         {{20, State::RUN}, {29, State::RUN}, {31, State::IDLE}}},
    };
    for (const Row& row : rows) {
        Level level;
        Player2DManager& gunner = level.Gunner("other", 0.0f, false);
        level.Steps(20);
        for (int step = 1; step <= 50; ++step) {
            row.news(gunner, step);
            level.Steps(1);
            for (const auto& [at, state] : row.expected)
                if (at == step) {
                    EXPECT_EQ(gunner.currentStateBehaviour, state) << row.what << ", step " << step;
                }
        }
        EXPECT_TRUE(level.sent.lines.empty()) << "another player's gunner sends nothing";
    }
}

}  // namespace
