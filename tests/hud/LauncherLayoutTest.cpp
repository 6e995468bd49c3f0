// The launcher's screens at desktop and phone sizes: everything on screen, no controls on top
// of each other, no text too small to read or too long for its box.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "GameCatalog.h"
#include "HUDManager.h"
#include "LayoutCheck.h"
#include "World.h"
#include "launcher/LauncherScene.h"

namespace {

struct LauncherScreen {
    const char* name;
    std::function<void(HUDManager&)> open;
};

const LauncherScreen kScreens[] = {
    {"main menu", [](HUDManager&) {}},
    {"help", [](HUDManager& hud) { hud.ShowHudHelp(); }},
    {"credits", [](HUDManager& hud) { hud.ShowHudCredits(); }},
};

class LauncherLayoutTest : public ::testing::TestWithParam<layoutcheck::ScreenSize> {
  protected:
    void SetUp() override {
        for (const lanarcade::GameInfo& game : lanarcade::Games())
            world.RegisterScene(game.id, [](engine::World&) {});
        lanarcade::BuildLauncherScene(world);
        world.Frame(testsupport::kFrame);
    }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    engine::World world;
};

TEST_P(LauncherLayoutTest, EveryScreenFits) {
    const layoutcheck::ScreenSize size = GetParam();
    for (const LauncherScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        HUDManager* hud = HUDManager::instance.get();
        ASSERT_NE(hud, nullptr);
        hud->ClosehudHelp();
        hud->ClosehudCredits();
        screen.open(*hud);
        engine::Screen::SetSize(size.width, size.height);
        world.Frame(testsupport::kFrame);
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LauncherLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
