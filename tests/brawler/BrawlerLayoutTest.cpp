// Every brawler screen at desktop and phone sizes: on screen, no controls on top of each other,
// no text too small to read or too long for its box; the on-screen controls take a finger each.
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "BrawlerScreensFixture.h"
#include "LayoutCheck.h"
#include "brawler/ButtonChooseManager.h"
#include "ui/UiSystem.h"

namespace {

using brawlertest::BrawlerScreensTest;

class BrawlerLayoutTest : public BrawlerScreensTest,
                          public ::testing::WithParamInterface<layoutcheck::ScreenSize> {
  protected:
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    void ShowSize() {
        const layoutcheck::ScreenSize size = GetParam();
        engine::Screen::SetSize(size.width, size.height);
        world.Frame(testsupport::kFrame);
    }

  public:
    // Each screen at its fullest: the longest status line, long names, the last fighter.
    void OpenLobby() {
        screens.OpenScreen("lobby");
        screens.SetStatusText("SERVER ALREADY RUNNING ON NETWORK!");
        screens.ShowMessage("Bartholomew Long left the game");
    }
    void OpenChooser() {
        screens.OpenScreen("choose_character");
        GangFighter::ButtonChooseManager::instance->ChooseCharacter(2);
    }
    void OpenNewGame() {
        screens.OpenScreen("new_game");
        screens.inputHostName->text = "Bartholomew Long";
    }
    void OpenJoin() {
        screens.OpenScreen("join_game");
        screens.inputLogin->text = "Maximilian Ortiz";
        screens.ShowLoadingImg();
    }
    void OpenFight() {
        screens.OpenScreen("game");
        screens.ShowHealth(100, 100);
        screens.ShowMessage("Bartholomew Long knocked out Maximilian Ortiz");
        screens.ShowDamageFlash();
    }
    void OpenAlert() {
        screens.OpenScreen("new_game");
        screens.ShowAlertDialog("PLEASE CONNECT TO ANY WIFI NETWORK");
    }
};

struct BrawlerScreen {
    const char* name;
    void (BrawlerLayoutTest::*open)();
};

const BrawlerScreen kScreens[] = {
    {"lobby", &BrawlerLayoutTest::OpenLobby},      {"chooser", &BrawlerLayoutTest::OpenChooser},
    {"new game", &BrawlerLayoutTest::OpenNewGame}, {"join", &BrawlerLayoutTest::OpenJoin},
    {"fight", &BrawlerLayoutTest::OpenFight},      {"alert", &BrawlerLayoutTest::OpenAlert},
};

TEST_P(BrawlerLayoutTest, EveryScreenFits) {
    for (const BrawlerScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        screens.CloseAlertDialog();
        screens.CloseLoadingImg();
        (this->*screen.open)();
        ShowSize();
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

// Each on-screen control is a fingertip across, reached at its centre, so two thumbs hold two
// of them.
TEST_P(BrawlerLayoutTest, TheOnScreenControlsTakeAFingerEach) {
    constexpr float kFingertip = 44.0f;
    OpenFight();
    ShowSize();
    for (const char* name :
         {"left", "right", "up", "down", "punch", "kick", "jump", "joystick", "btnView"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* control = world.Find(name);
        ASSERT_NE(control, nullptr);
        const engine::Rect rect = control->GetComponent<engine::RectTransform>()->screenRect();
        const engine::GameObject* hit = engine::UiSystem::HitTest(world, rect.center());
        EXPECT_TRUE(hit == control || (hit && hit->transform().parent() == &control->transform()))
            << "something covers it";
        EXPECT_GE(rect.width, kFingertip);
        EXPECT_GE(rect.height, kFingertip);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrawlerLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
