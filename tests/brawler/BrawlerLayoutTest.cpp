// Every brawler screen at desktop and phone sizes: on screen, no controls on top of each other,
// no text too small to read or too long for its box; the on-screen controls take a finger each.
#include <string>

#include <gtest/gtest.h>

#include "BrawlerScreensFixture.h"
#include "LayoutCheck.h"
#include "brawler/ButtonChooseManager.h"

namespace {

using brawlertest::BrawlerScreensTest;

class BrawlerLayoutTest : public layoutcheck::AtEachSize<BrawlerScreensTest> {
  public:
    void CloseOverlays() {
        screens.CloseAlertDialog();
        screens.CloseLoadingImg();
    }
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

const layoutcheck::NamedScreen<BrawlerLayoutTest> kScreens[] = {
    {"lobby", &BrawlerLayoutTest::OpenLobby},      {"chooser", &BrawlerLayoutTest::OpenChooser},
    {"new game", &BrawlerLayoutTest::OpenNewGame}, {"join", &BrawlerLayoutTest::OpenJoin},
    {"fight", &BrawlerLayoutTest::OpenFight},      {"alert", &BrawlerLayoutTest::OpenAlert},
};

TEST_P(BrawlerLayoutTest, EveryScreenFits) {
    ExpectEveryScreenFits(&BrawlerLayoutTest::CloseOverlays, kScreens);
}

// Each on-screen control is a fingertip across, reached at its centre, so two thumbs hold two
// of them.
TEST_P(BrawlerLayoutTest, TheOnScreenControlsTakeAFingerEach) {
    OpenFight();
    ShowSize();
    for (const std::string& problem : layoutcheck::FingerProblems(
             world,
             {"left", "right", "up", "down", "punch", "kick", "jump", "joystick", "btnView"}))
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrawlerLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
