// Every pool screen at desktop and phone sizes: on screen, no controls on top of each other, no
// text too small to read or too long for its box; the power bar keeps its length.
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "LayoutCheck.h"
#include "PoolScreensFixture.h"

namespace {

using pooltest::PoolScreensTest;

class PoolLayoutTest : public PoolScreensTest,
                       public ::testing::WithParamInterface<layoutcheck::ScreenSize> {
  protected:
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

  public:
    // The fullest lobby: the longest status line and a failure on the log line.
    void OpenLobby() {
        screens.OpenScreen(0);
        screens.SetStatusText("Please Connect to Wifi Hotspot ");
        screens.ShowLog("Object reference not set: no cue to strike with on this device");
    }
    void OpenHowTo() {
        OpenLobby();
        screens.OpenHowToPlayPanel();
    }
    // Aiming with the longest header, two-line footer and a message over the table.
    void OpenGame() {
        PoolScreensTest::OpenGame("stripe");
        screens.localPlayerIF->text = "Bartholomew Longname";
        screens.txtFooter->text = "connected! \n Waiting for another player";
        screens.ShowMessage("Your balls are Stripe");
        screens.ShowLog("Object reference not set: no cue to strike with on this device");
    }
    void OpenConcede() {
        OpenGame();
        screens.OpenConcedeDialog();
    }
    void OpenWin() {
        screens.OpenScreen(0);
        screens.ShowMessage("YOU WIN!!!");
    }
    // The longest message the dialog shows.
    void OpenAlert() { screens.ShowAlertDialog("The table is full: join when this game ends"); }
    void OpenLoading() { screens.ShowLoadingImg(); }
};

struct PoolScreen {
    const char* name;
    void (PoolLayoutTest::*open)();
};

const PoolScreen kScreens[] = {
    {"lobby", &PoolLayoutTest::OpenLobby},     {"how to play", &PoolLayoutTest::OpenHowTo},
    {"game", &PoolLayoutTest::OpenGame},       {"concede", &PoolLayoutTest::OpenConcede},
    {"win", &PoolLayoutTest::OpenWin},         {"alert", &PoolLayoutTest::OpenAlert},
    {"loading", &PoolLayoutTest::OpenLoading},
};

TEST_P(PoolLayoutTest, EveryScreenFits) {
    const layoutcheck::ScreenSize size = GetParam();
    for (const PoolScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        screens.CloseAlertDialog();
        screens.CloseLoadingImg();
        screens.CloseConcedeDialog();
        screens.closeHowToPlayPanel();
        (this->*screen.open)();
        engine::Screen::SetSize(size.width, size.height);
        world.Frame(testsupport::kFrame);
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

TEST_P(PoolLayoutTest, ThePowerBarIsLongEnoughToPullWithAThumb) {
    const layoutcheck::ScreenSize size = GetParam();
    OpenGame();
    engine::Screen::SetSize(size.width, size.height);
    world.Frame(testsupport::kFrame);
    const engine::Rect bar =
        screens.powerSlider->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(bar.height, 0.3f * static_cast<float>(size.height));
    EXPECT_GE(bar.width, 24.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
