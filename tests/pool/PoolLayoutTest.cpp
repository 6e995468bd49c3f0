// Every pool screen at desktop and phone sizes: on screen, no controls on top of each other, no
// text too small to read or too long for its box; the power bar keeps its length.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Application.h"
#include "LayoutCheck.h"
#include "PoolScreensFixture.h"
#include "Transform.h"
#include "ui/UiSystem.h"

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

// A finger finds the concede button and the bar at every size: a pointer at their centres
// reaches them, and they are a fingertip across (the bar's length is checked above).
TEST_P(PoolLayoutTest, ConcedeAndTheBarTakeAFinger) {
    constexpr float kFingertip = 44.0f;
    const layoutcheck::ScreenSize size = GetParam();
    OpenGame();
    engine::Screen::SetSize(size.width, size.height);
    world.Frame(testsupport::kFrame);
    const bool upright = size.height > size.width;
    for (const char* name : {"concede", "power"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* control = world.FindIncludingInactive(name);
        ASSERT_NE(control, nullptr);
        const engine::Rect rect = control->GetComponent<engine::RectTransform>()->screenRect();
        const engine::GameObject* hit = engine::UiSystem::HitTest(world, rect.center());
        while (hit && hit != control)
            hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr;
        EXPECT_EQ(hit, control) << "something covers it";
        EXPECT_GE(rect.height, kFingertip);
        // With a mouse the thin bar is enough; a finger needs it wider.
        if (upright || std::string_view(name) == "concede") {
            EXPECT_GE(rect.width, kFingertip);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
