// The pool screens: what shows at start and on each screen, the timed message, the two rows of
// balls for each group, the back key, the concede question, the power bar's press and release,
// and the keys and gamepad on the lobby and its panels.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "KeySteps.h"
#include "PlayerProfile.h"
#include "PoolScreensFixture.h"
#include "input/Input.h"
#include "pool/CustomSliderEvent.h"
#include "pool/Slot.h"

namespace {

using pooltest::PoolScreensTest;
using testsupport::ClickAt;
using testsupport::Describe;
using testsupport::PressSteps;

std::vector<int> Row(const std::vector<engine::Ref<Pool::Slot>>& slots) {
    std::vector<int> ids;
    for (const auto& slot : slots) ids.push_back(slot ? slot->ball_id : -99);
    return ids;
}

const std::vector<int> kSolids{1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kStripes{9, 10, 11, 12, 13, 14, 15};

TEST_F(PoolScreensTest, StartsOnTheLobbyWithEverythingElseHidden) {
    EXPECT_TRUE(Shown("HUDLobby"));
    for (const char* hidden : {"gameCanvas", "howToPlayPanel", "concedeDialog", "alertgameDialog",
                               "loadingImg", "messageText"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(screens.currentMenu, 0);
    EXPECT_EQ(engine::Probe::Get("pool.currentMenu"), "0");
    EXPECT_EQ(screens.localPlayerIF->text, "You");
    EXPECT_EQ(screens.networkPlayerIF->text, "Opponent");
    EXPECT_EQ(screens.PowerValue(), 100.0f);
    for (const auto* row : {&screens.localPlayerUISlotBalls, &screens.networkPlayerUISlotBalls}) {
        ASSERT_EQ(row->size(), 7u);
        for (const auto& slot : *row) {
            EXPECT_TRUE(slot->isFree);
            EXPECT_FALSE(slot->ballImage->gameObject().activeSelf()) << "a slot hides its ball";
        }
    }
}

TEST(PoolScreensName, TheLocalLabelStartsWithTheSettingsName) {
    engine::PlayerProfile::SetName("  Ada ");
    engine::World world;
    Pool::PoolCanvasManager& screens = Pool::BuildPoolScreens(world);
    EXPECT_EQ(screens.localPlayerIF->text, "Ada");
    EXPECT_EQ(screens.networkPlayerIF->text, "Opponent");
    engine::PlayerProfile::SetName("");
}

TEST_F(PoolScreensTest, OpenScreenShowsOneScreenAndIgnoresOtherNumbers) {
    struct Case {
        int open;
        int menu;
        bool lobby, game;
    };
    const Case cases[] = {
        {1, 1, false, true}, {2, 1, false, true}, {-1, 1, false, true},
        {0, 0, true, false}, {7, 0, true, false}, {1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        screens.OpenHowToPlayPanel();
        screens.OpenScreen(c.open);
        const bool changed = c.open == 0 || c.open == 1;
        EXPECT_EQ(Shown("howToPlayPanel"), !changed) << "opening a screen hides the panel";
        EXPECT_EQ(screens.currentMenu, c.menu);
        EXPECT_EQ(Shown("HUDLobby"), c.lobby);
        EXPECT_EQ(Shown("gameCanvas"), c.game);
        EXPECT_EQ(engine::Probe::Get("pool.currentMenu"), std::to_string(c.menu));
        EXPECT_EQ(engine::Application::orientation(), engine::ScreenOrientation::LandscapeLeft);
    }
}

TEST_F(PoolScreensTest, EachMessageHidesFourSecondsAfterItWasShown) {
    screens.ShowMessage("Your balls are Solid");
    testsupport::RunFor(world, 3.0f);
    EXPECT_EQ(Text("messageText"), "Your balls are Solid");
    screens.ShowMessage("YOU WIN!!!");
    testsupport::RunFor(world, 1.1f);
    // The first message's timer clears the second too.
    EXPECT_FALSE(Shown("messageText"));
    EXPECT_EQ(Text("messageText"), "");

    testsupport::RunFor(world, 3.0f);  // the second timer runs out on an empty message
    screens.ShowMessage("Your balls are Stripe");
    testsupport::RunFor(world, 3.9f);
    EXPECT_TRUE(Shown("messageText"));
    EXPECT_EQ(Text("messageText"), "Your balls are Stripe");
    testsupport::RunFor(world, 0.2f);
    EXPECT_FALSE(Shown("messageText"));
}

TEST_F(PoolScreensTest, BallRowsFollowTheGroupAndLosePocketedBalls) {
    struct Case {
        const char* group;
        std::vector<int> pocketed;
        std::vector<int> local, network;
        const char* header;
    };
    const Case cases[] = {
        {"solid", {}, kSolids, kStripes, "You: Solids (1–7)"},
        {"stripe", {}, kStripes, kSolids, "You: Stripes (9–15)"},
        {"none", {}, kStripes, kSolids, "You: Stripes (9–15)"},
        {"solid", {3, 12, 3}, {1, 2, -1, 4, 5, 6, 7}, {9, 10, 11, -1, 13, 14, 15}, nullptr},
        {"stripe", {9, 7}, {-1, 10, 11, 12, 13, 14, 15}, {1, 2, 3, 4, 5, 6, -1}, nullptr},
        // Numbers that no slot shows change nothing.
        {"solid", {8, 0, 16, -5}, kSolids, kStripes, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " after " + std::to_string(c.pocketed.size()));
        screens.SetUIBallsSlots(c.group);
        for (int ball : c.pocketed) screens.HideUIBallSlot(ball);
        EXPECT_EQ(Row(screens.localPlayerUISlotBalls), c.local);
        EXPECT_EQ(Row(screens.networkPlayerUISlotBalls), c.network);
        if (c.header) {
            EXPECT_EQ(Text("txtHeader"), c.header);
        }
        for (const auto* row : {&screens.localPlayerUISlotBalls, &screens.networkPlayerUISlotBalls})
            for (const auto& slot : *row) {
                EXPECT_EQ(slot->isFree, slot->ball_id == -1);
                EXPECT_EQ(slot->ballImage->gameObject().activeSelf(), !slot->isFree);
                if (!slot->isFree) {
                    EXPECT_EQ(slot->ballNumber->text, std::to_string(slot->ball_id));
                }
            }
    }
}

TEST_F(PoolScreensTest, TheBackKeyClosesWhatIsOpenThenLeavesButNeverInTheFirstSecond) {
    engine::Input::SetKey("escape", true);
    testsupport::RunFor(world, 0.9f);
    EXPECT_FALSE(world.quitRequested()) << "the back key waits a second after start";
    engine::Input::SetKey("escape", false);

    OpenGame();
    screens.OpenConcedeDialog();
    screens.ShowAlertDialog("Your opponent left the table");
    screens.OpenHowToPlayPanel();
    // Held, the key acts once a second: each act closes the topmost question, dialog or panel,
    // and the last leaves the game.
    engine::Input::SetKey("escape", true);
    const auto secondsUntil = [&](auto condition) {
        float seconds = 0.0f;
        while (!condition() && seconds < 3.0f) {
            world.Frame(testsupport::kFrame);
            seconds += testsupport::kFrame;
        }
        return seconds;
    };
    for (const char* closes : {"concedeDialog", "alertgameDialog", "howToPlayPanel"}) {
        SCOPED_TRACE(closes);
        EXPECT_TRUE(Shown(closes));
        const float seconds = secondsUntil([&] { return !Shown(closes); });
        EXPECT_FALSE(Shown(closes));
        EXPECT_GT(seconds, 0.0f);
        EXPECT_FALSE(world.quitRequested());
        EXPECT_TRUE(Shown("gameCanvas"));
    }
    EXPECT_GT(secondsUntil([&] { return world.quitRequested(); }), 0.98f);
    EXPECT_TRUE(world.quitRequested());
    engine::Input::SetKey("escape", false);
}

TEST_F(PoolScreensTest, ConcedeAsksFirstAndConcedesOnlyOnYes) {
    struct Case {
        std::vector<const char*> clicks;
        int concedes;
        bool asking;
    };
    const Case cases[] = {
        {{"concede"}, 0, true},
        {{"concede", "btnConcedeNo"}, 0, false},
        {{"concede", "btnConcedeYes"}, 1, false},
        {{"concede", "btnConcedeNo", "concede", "btnConcedeYes"}, 1, false},
    };
    for (const Case& c : cases) {
        std::string steps;
        for (const char* click : c.clicks) steps += std::string(click) + " ";
        SCOPED_TRACE(steps);
        concedes = 0;
        OpenGame();
        for (const char* click : c.clicks) ClickAt(world, click);
        EXPECT_EQ(concedes, c.concedes);
        EXPECT_EQ(Shown("concedeDialog"), c.asking);
        if (c.asking) {
            EXPECT_EQ(Text("concedeText"), Pool::PoolCanvasManager::kConcedeQuestion);
        }
        screens.CloseConcedeDialog();
    }

    // Once the game has gone the question goes with it, and a late yes concedes nothing.
    concedes = 0;
    screens.OpenConcedeDialog();
    screens.OpenScreen(0);
    EXPECT_FALSE(Shown("concedeDialog"));
    screens.OpenConcedeDialog();
    EXPECT_FALSE(Shown("concedeDialog")) << "only a running game is conceded";
    screens.ConfirmConcede();
    EXPECT_EQ(concedes, 0);
}

TEST_F(PoolScreensTest, KeysAndThePadReachTheLobbyItsPanelsAndTheQuestion) {
    struct Case {
        std::vector<std::string> steps;
        const char* focused;
        const char* open = nullptr;  // the overlay that is shown after the steps
        int plays = 0;
    };
    const Case cases[] = {
        {{}, "play"},
        {{"right"}, "howto"},
        {{"tab"}, "howto"},
        {{"shift+tab"}, "howto"},
        {{"right", "left"}, "play"},
        {{"return"}, "play", nullptr, 1},
        {{"joystick button 0"}, "play", nullptr, 1},
        {{"right", "return"}, "btnCloseHowTo", "howToPlayPanel"},
        // The panel keeps the focus, and gives it back to the button that opened it.
        {{"right", "return", "left", "tab", "up"}, "btnCloseHowTo", "howToPlayPanel"},
        {{"right", "return", "return"}, "howto"},
        {{"joystick dpad right", "joystick button 0", "joystick button 0"}, "howto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        plays = 0;
        screens.closeHowToPlayPanel();
        world.ui().focused = nullptr;
        world.ui().focusBeforeOverlay = nullptr;
        world.Frame(testsupport::kFrame);
        PressSteps(world, c.steps);
        EXPECT_EQ(FocusedName(), c.focused);
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(Shown("howToPlayPanel"), c.open != nullptr);
    }

    screens.closeHowToPlayPanel();
    screens.ShowAlertDialog("Please Connect to Wifi Hotspot");
    PressSteps(world, {"tab", "down"});
    EXPECT_EQ(FocusedName(), "btnCloseAlert");
    PressSteps(world, {"return"});
    EXPECT_FALSE(Shown("alertgameDialog"));

    // The game screen leaves the keys to the cue; its question takes them while it asks.
    OpenGame();
    EXPECT_EQ(FocusedName(), "nothing");
    PressSteps(world, {"left", "right", "return"});
    EXPECT_EQ(FocusedName(), "nothing");
    EXPECT_FALSE(Shown("concedeDialog"));
    screens.OpenConcedeDialog();
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(FocusedName(), "btnConcedeNo") << "a question starts on its safe answer";
    PressSteps(world, {"right"});
    EXPECT_EQ(FocusedName(), "btnConcedeYes");
    PressSteps(world, {"joystick button 0"});
    EXPECT_EQ(concedes, 1);
    EXPECT_FALSE(Shown("concedeDialog"));
}

TEST_F(PoolScreensTest, ThePowerBarIsPulledDownAndItsReleaseStrikes) {
    OpenGame();
    auto& bar = *screens.powerSliderEvent;
    std::vector<std::pair<std::string, bool>> presses;
    bar.onPress.Add(
        [&](engine::GameObject& object, bool down) { presses.emplace_back(object.name, down); });
    std::vector<float> releasedAt;
    bar.releaseCueStrike = [&] { releasedAt.push_back(screens.PowerValue()); };

    const engine::Rect r = bar.GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 top{r.center().x, r.y + 2};
    const engine::Vec2 quarter{r.center().x, r.y + r.height * 0.75f};
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, top});
    world.Frame(testsupport::kFrame);
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Move, -1, quarter});
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(releasedAt.empty()) << "only the release strikes";
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, quarter});
    world.Frame(testsupport::kFrame);
    ASSERT_EQ(releasedAt.size(), 1u);
    EXPECT_NEAR(releasedAt[0], 25.0f, 1.5f) << "pulled three quarters of the way down";
    EXPECT_EQ(presses,
              (std::vector<std::pair<std::string, bool>>{{"power", true}, {"power", false}}));

    // A release with nothing to strike (no cue on this device) is logged and shown, and
    // nothing else happens.
    bar.releaseCueStrike = [] { throw std::runtime_error("no cue to strike with"); };
    ClickAt(world, "power");
    EXPECT_EQ(Text("txtLog"), "no cue to strike with");
    EXPECT_TRUE(log.Contains("no cue to strike with"));
    EXPECT_EQ(screens.currentMenu, 1);
}

}  // namespace
