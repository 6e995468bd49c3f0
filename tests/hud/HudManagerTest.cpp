// The HUD over a real world: screens, notifications, the message line, the damage flash, the
// button sound and the escape key.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "NotificationSlide.h"
#include "Time.h"
#include "World.h"
#include "anim/Animator.h"
#include "audio/AudioOutput.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/UiSystem.h"

namespace {

using testsupport::RunFor;

// Builds a fresh world and HUD for each test, since GoogleTest constructs the fixture anew every
// time. Keys, the quit request and HUDManager::instance are reached through static members rather
// than through this object, so a test that presses a key releases it again itself.
class HudTest : public ::testing::Test {
  protected:
    HudTest() {
        HudScreens::HudContent content;
        content.help = {"Help", "How to play"};
        content.credits = {"Credits", "Who made it"};
        content.buttonSound = engine::ClipSynth::Click("button");
        hud = HudScreens::BuildHud(world, content);
        // One frame passes before any test body, so the tests look at a HUD that has already run
        // and not at one that was only just built.
        world.Frame(testsupport::kFrame);
    }

    // Dereferences without a check: the HUD must have been built and its notification object must
    // carry an Animator.
    engine::Animator& NotificationAnimator() const {
        return *hud->hudNonitifaction->GetComponent<engine::Animator>();
    }
    std::string NotificationState() const { return NotificationAnimator().GetCurrentStateName(0); }
    // An empty reference counts as not shown, so EXPECT_TRUE fails cleanly instead of
    // dereferencing null, while EXPECT_FALSE accepts a missing object as well as a hidden one.
    bool Shown(const engine::Ref<engine::GameObject>& object) const {
        return object && engine::UiSystem::IsShown(*object);
    }
    bool Shown(const engine::Ref<engine::Text>& text) const {
        return text && engine::UiSystem::IsShown(text->gameObject());
    }

    // Declared before the reference to the HUD: members are destroyed in reverse order, so the
    // reference goes first, while the world it points into still exists.
    engine::World world;
    engine::Ref<HUDManager> hud;
};

TEST_F(HudTest, StartsOnTheMainMenuWithTheLobbyCamera) {
    ASSERT_TRUE(hud);
    EXPECT_EQ(HUDManager::instance.get(), hud.get());
    EXPECT_EQ(hud->currentMenu, 0);
    EXPECT_TRUE(Shown(hud->pMainMenu));
    for (auto* panel : {&hud->hudHelp, &hud->hudCredits, &hud->gameCanvas, &hud->hudStatistics})
        EXPECT_FALSE(Shown(*panel));
    EXPECT_TRUE(hud->lobbyCamera->GetComponent<engine::Camera>()->enabled);
    EXPECT_EQ(NotificationState(), NotificationSlide::kHidden);
}

TEST_F(HudTest, OpenScreenSwitchesBetweenMenuAndGameOnly) {
    // Help is opened first so that the switch to the game has a panel to close besides the main
    // menu.
    hud->ShowHudHelp();
    hud->OpenScreen(1);
    EXPECT_EQ(hud->currentMenu, 1);
    EXPECT_TRUE(Shown(hud->gameCanvas));
    EXPECT_FALSE(Shown(hud->pMainMenu));
    EXPECT_FALSE(Shown(hud->hudHelp));

    // Values other than 0 and 1 must leave the screen alone. The game screen is current here, so a
    // fallback to the menu would show up as a 0.
    for (int other : {2, -1, 7}) {
        hud->OpenScreen(other);
        EXPECT_EQ(hud->currentMenu, 1) << other;
        EXPECT_TRUE(Shown(hud->gameCanvas)) << other;
    }

    // Switched off by hand, so that the camera found enabled below can only have been enabled by
    // the way back to the menu.
    hud->lobbyCamera->GetComponent<engine::Camera>()->enabled = false;
    hud->OnBackBtn();
    EXPECT_EQ(hud->currentMenu, 0);
    EXPECT_TRUE(Shown(hud->pMainMenu));
    EXPECT_FALSE(Shown(hud->gameCanvas));
    EXPECT_TRUE(hud->lobbyCamera->GetComponent<engine::Camera>()->enabled);
}

TEST_F(HudTest, StatisticsOpenOverTheGameAndCloseBackToTheMenu) {
    hud->OpenScreen(1);
    // Some text has to stand here first, or the check that opening the statistics empties the
    // countdown would prove nothing.
    hud->txtCountdown->text = "3";
    hud->OpenEndLobby();
    EXPECT_TRUE(Shown(hud->hudStatistics));
    EXPECT_TRUE(Shown(hud->btnCloseEndLobby));
    EXPECT_EQ(hud->txtCountdown->text, "");

    // Goes through the button itself and not its handler, so the wiring of the button is tested
    // too. One click has to do both: hide the panel and take currentMenu from 1 back to 0.
    testsupport::ClickAt(world, HudScreens::kCloseStatisticsButton);
    EXPECT_FALSE(Shown(hud->hudStatistics));
    EXPECT_EQ(hud->currentMenu, 0);
    EXPECT_TRUE(Shown(hud->pMainMenu));
}

TEST_F(HudTest, NotificationOpensAndClosesFourSecondsLater) {
    hud->OpenNotification("Level up", "You reached level 2");
    EXPECT_EQ(hud->txtNotificationName->text, "Level up");
    EXPECT_EQ(hud->txtNotificationDescription->text, "You reached level 2");
    EXPECT_EQ(NotificationState(), NotificationSlide::kOpening);

    // Long enough for the opening animation to finish; the time spent opening counts towards the
    // four seconds.
    RunFor(world, 1.0f, 0.05f);
    EXPECT_EQ(NotificationState(), NotificationSlide::kShown);
    RunFor(world, 2.9f, 0.05f);  // 3.9 s
    EXPECT_EQ(NotificationState(), NotificationSlide::kShown);
    // Three frames bring the total to 4.05 s. Checking at 3.9 s and 4.05 s, not at 4 s exactly,
    // keeps rounding in the summed frame times from deciding the result.
    RunFor(world, 0.15f, 0.05f);  // past 4 s
    EXPECT_EQ(NotificationState(), NotificationSlide::kClosing);
    RunFor(world, 1.0f, 0.05f);
    EXPECT_EQ(NotificationState(), NotificationSlide::kHidden);
}

TEST_F(HudTest, NotificationPanelSlidesInAndOutWithTheAnimation) {
    auto& slide = *hud->hudNonitifaction->GetComponent<NotificationSlide>();
    // Reads the rectangle afresh on each call, because the animation moves the panel between the
    // checks.
    const auto panelLeft = [&] {
        return hud->hudNonitifaction->GetComponent<engine::RectTransform>()->screenRect().x;
    };
    const float hiddenLeft = panelLeft();
    EXPECT_GE(hiddenLeft, static_cast<float>(engine::Screen::width()));  // off to the right
    EXPECT_FALSE(Shown(hud->txtNotificationName));

    hud->OpenNotification("Hello", "");
    // A single short frame must leave the slide strictly between its ends, so this test needs an
    // opening that takes longer than 0.1 s.
    world.Frame(0.1f);  // part of the way in
    const float midLeft = panelLeft();
    EXPECT_GT(slide.shownFraction(), 0.0f);
    EXPECT_LT(slide.shownFraction(), 1.0f);
    EXPECT_LT(midLeft, hiddenLeft);
    EXPECT_TRUE(Shown(hud->txtNotificationName));

    RunFor(world, 1.0f, 0.05f);
    const float shownLeft = panelLeft();
    EXPECT_LT(shownLeft, midLeft);
    const engine::Rect shown =
        hud->hudNonitifaction->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LE(shown.x + shown.width, static_cast<float>(engine::Screen::width()));

    // 0.1 + 1.0 + 4.0 makes 5.1 s since opening: the close begins at 4 s, and the remaining 1.1 s
    // has to cover the whole slide back to the starting position.
    RunFor(world, 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(panelLeft(), hiddenLeft);
    EXPECT_FALSE(Shown(hud->txtNotificationName));
}

TEST_F(HudTest, MessageClearsFiveSecondsAfterItWasShown) {
    hud->ShowMessage("Round 1");
    EXPECT_EQ(hud->alertText->text, "Round 1");
    RunFor(world, 4.9f, 0.1f);
    EXPECT_EQ(hud->alertText->text, "Round 1");
    RunFor(world, 0.2f, 0.1f);
    EXPECT_EQ(hud->alertText->text, "");
}

// Each message starts its own routine and a later message does not cancel an earlier one. The
// first is shown at 0 s and due at 5 s, the second is shown at 3 s and due at 8 s. At 5.1 s the
// first routine therefore empties the second message, after only 2.1 s on screen.
TEST_F(HudTest, EarlierMessageRoutineEmptiesALaterMessageAtItsOwnTime) {
    hud->ShowMessage("first");
    RunFor(world, 3.0f, 0.1f);
    hud->ShowMessage("second");
    RunFor(world, 1.9f, 0.1f);  // 4.9 s after the first
    EXPECT_EQ(hud->alertText->text, "second");
    RunFor(world, 0.2f, 0.1f);  // the first message's routine is due
    EXPECT_EQ(hud->alertText->text, "");

    // The line is already empty, so the second routine would leave no trace. Text put there at 5.1
    // s makes its clearing visible: still present at 7.8 s, gone at 8.1 s.
    hud->alertText->text = "written by the scene";
    RunFor(world, 2.7f, 0.1f);  // 7.8 s: the second routine is not due yet
    EXPECT_EQ(hud->alertText->text, "written by the scene");
    RunFor(world, 0.3f, 0.1f);
    EXPECT_EQ(hud->alertText->text, "");
}

// The parameter is the frame time in seconds, used for every frame of the test.
class HudFlashTest : public HudTest, public ::testing::WithParamInterface<float> {};

TEST_P(HudFlashTest, FullColourInTheDamagedFrameThenFadesByFlashSpeedTimesFrameTime) {
    const float dt = GetParam();
    hud->damaged = true;
    world.Frame(dt);
    EXPECT_EQ(hud->damageImage->color, hud->flashColour);
    EXPECT_FALSE(hud->damaged) << "the flag is cleared every frame";

    // Follows the fade by the same rule, each frame starting from the previous frame's colour. If
    // flashSpeed * dt were 0.5, the alpha would drop to 1/2, 1/4, 1/8 of its start. The cap at 1
    // makes a very long frame end exactly at clear.
    engine::Color expected = hud->flashColour;
    for (int frame = 0; frame < 10; ++frame) {
        world.Frame(dt);
        const float t = std::min(1.0f, hud->flashSpeed * dt);
        expected = engine::Lerp(expected, engine::Color{0, 0, 0, 0}, t);
        const engine::Color shown = hud->damageImage->color;
        EXPECT_NEAR(shown.r, expected.r, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(shown.a, expected.a, 1e-6f) << "frame " << frame;
    }
    RunFor(world, 3.0f, dt);
    EXPECT_LT(hud->damageImage->color.a, 1e-4f);

    hud->damaged = true;  // damage again: back to full strength at once
    world.Frame(dt);
    EXPECT_EQ(hud->damageImage->color, hud->flashColour);
}

// A usual and a slow frame rate: the ten compared frames span about 0.17 s in one case and 1 s in
// the other.
INSTANTIATE_TEST_SUITE_P(FrameTimes, HudFlashTest, ::testing::Values(1.0f / 60.0f, 0.1f));

TEST_F(HudTest, SecondButtonSoundWhilePlayingPlaysOnce) {
    // Counts are compared with this starting value, so plays made earlier do not matter.
    const int before = world.audio().playCount("button");
    hud->PlayButtonSound();
    hud->PlayButtonSound();
    world.Frame(0.01f);
    // The first two calls fall in the same frame and this one comes a frame later, so both ways of
    // overlapping a playing click are covered.
    hud->PlayButtonSound();
    EXPECT_EQ(world.audio().playCount("button"), before + 1);

    RunFor(world, hud->buttonSound->length() + 0.05f, 0.01f);  // the click has ended
    hud->PlayButtonSound();
    EXPECT_EQ(world.audio().playCount("button"), before + 2);
}

TEST_F(HudTest, HoldingEscapeQuitsAtOnceInAnyScreen) {
    for (int screen : {0, 1}) {
        // A quit request stays set until it is cleared, so without this the second round would
        // pass on the request made in the first.
        engine::Application::ClearQuitRequest();
        hud->OpenScreen(screen);
        if (screen == 1) hud->OpenEndLobby();
        engine::Input::SetKey("escape", true);
        world.Frame(testsupport::kFrame);
        EXPECT_TRUE(engine::Application::quitRequested()) << "screen " << screen;
        // The release gets a frame of its own, so the next round starts with the key seen as up
        // and its press counts as new.
        engine::Input::SetKey("escape", false);
        world.Frame(testsupport::kFrame);
    }
}

TEST_F(HudTest, SecondHudDestroysItselfAndTheFirstStays) {
    HudScreens::HudContent content;
    const engine::Ref<HUDManager> second = HudScreens::BuildHud(world, content);
    // The reference already tests false when BuildHud returns, so callers must check it before
    // use.
    EXPECT_FALSE(second);
    EXPECT_EQ(HUDManager::instance.get(), hud.get());
    EXPECT_FALSE(hud->gameObject().destroyed());
}

// Escape still held from the game the player just left must not also end the program.
TEST(HudEscapeTest, EscapeHeldBeforeTheHudExistedWaitsForARelease) {
    // The order matters: the key goes down and a frame sees it before the HUD is built. Pressed
    // after BuildHud, it would be an ordinary press and should quit.
    engine::World world;
    engine::Input::SetKey("escape", true);
    world.Frame(testsupport::kFrame);  // latched as held, as when a game has just been left
    HudScreens::BuildHud(world, {});
    RunFor(world, 0.5f);
    EXPECT_FALSE(engine::Application::quitRequested());

    // A frame with the key up ends the wait; only the press after it may quit.
    engine::Input::SetKey("escape", false);
    world.Frame(testsupport::kFrame);
    engine::Input::SetKey("escape", true);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Input::SetKey("escape", false);
}

}  // namespace
