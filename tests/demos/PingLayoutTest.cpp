// The ping demo's screen at desktop and phone sizes, before and after hosting, with its dialog
// and its loading image: everything on screen, no controls on top of each other, no text too
// small to read or too long for its box.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "LayoutCheck.h"
#include "Loopback.h"
#include "World.h"
#include "log/Log.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingScene.h"

namespace {

struct PingScreen {
    const char* name;
    std::function<void(PingCanvasManager&)> open;
};

const PingScreen kScreens[] = {
    {"before hosting", [](PingCanvasManager&) {}},
    {"hosting, after a slow pong",
     [](PingCanvasManager& screen) {
         screen.SetStatusText("------- server is running -------");
         screen.DisableCreateServer();
         screen.ShowRoundTrip(1.234);
     }},
    {"alert", [](PingCanvasManager& screen) { screen.ShowAlertDialog("please start the server"); }},
    {"pong alert",
     [](PingCanvasManager& screen) { screen.ShowAlertDialog("Receive pong!!! from server"); }},
    {"loading", [](PingCanvasManager& screen) { screen.ShowLoadingImg(); }},
};

class PingLayoutTest : public ::testing::TestWithParam<layoutcheck::ScreenSize> {
  protected:
    PingLayoutTest() {
        engine::Log::SetQuiet(true);
        PingDemo::BuildPingScene(world);
        world.Frame(testsupport::kFrame);
    }
    ~PingLayoutTest() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetQuiet(false);
    }

    testsupport::LoopbackNetwork network_{"lo"};
    engine::World world;
};

TEST_P(PingLayoutTest, EveryScreenFits) {
    const layoutcheck::ScreenSize size = GetParam();
    for (const PingScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        PingCanvasManager* canvas = PingCanvasManager::instance.get();
        ASSERT_NE(canvas, nullptr);
        canvas->CloseAlertDialog();
        canvas->CloseLoadingImg();
        screen.open(*canvas);
        engine::Screen::SetSize(size.width, size.height);
        world.Frame(testsupport::kFrame);
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PingLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
