// The launcher on the HUD: every game is listed and reachable by a real click, the help and
// credits panels open over the menu and close again, and quit quits.
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "GameCatalog.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "World.h"
#include "audio/AudioOutput.h"
#include "launcher/LauncherScene.h"
#include "ui/UiSystem.h"

namespace {

using testsupport::ClickAt;

// Puts the launcher into a new world for each test, with a scene registered under every game's id
// so that any button has somewhere to lead.
class LauncherTest : public ::testing::Test {
  protected:
    LauncherTest() {
        // Empty stand-ins: a test that enters a game must not open the game's sockets.
        for (const lanarcade::GameInfo& game : lanarcade::Games())
            world.RegisterScene(game.id, [](engine::World&) {});
        // The launcher is built straight into the world instead of being entered as a scene, so
        // activeScene() stays empty until a game is chosen. LeftTheLauncher depends on that.
        lanarcade::BuildLauncherScene(world);
        world.Frame(testsupport::kFrame);
    }

    /// Whether a game's scene has replaced the launcher.
    bool LeftTheLauncher() const { return !world.activeScene().empty(); }

    engine::World world;
};

TEST_F(LauncherTest, EveryGameHasAButtonWithItsTitleAndDescriptionOnScreen) {
    // With an empty catalogue the loop below would check nothing and still pass.
    ASSERT_FALSE(lanarcade::Games().empty());
    const engine::Rect screen{0, 0, 1280, 720};
    for (const lanarcade::GameInfo& game : lanarcade::Games()) {
        SCOPED_TRACE(game.id);
        engine::GameObject* button = world.Find(lanarcade::kGameButtonPrefix + game.id);
        // Has to be an ASSERT, because the lines after it dereference the button.
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(engine::UiSystem::IsShown(*button));
        EXPECT_EQ(button->FindChild("Text")->GetComponent<engine::Text>()->text, game.title);
        EXPECT_EQ(button->FindChild("Description")->GetComponent<engine::Text>()->text,
                  game.description);
        // Tests the first and last pixel the button covers, hence the - 1: a button at x = 1000
        // with a width of 280 ends at pixel 1279, the last one on a screen 1280 wide.
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(screen.Contains({r.x, r.y}) &&
                    screen.Contains({r.x + r.width - 1, r.y + r.height - 1}));
    }
}

TEST_F(LauncherTest, ChoosingAGameClicksAndAsksForItsScene) {
    const lanarcade::GameInfo& game = lanarcade::Games().front();
    const int clicks = world.audio().playCount("button");
    ClickAt(world, lanarcade::kGameButtonPrefix + game.id);
    EXPECT_EQ(world.audio().playCount("button"), clicks + 1);
    EXPECT_EQ(world.activeScene(), game.id);
    // Choosing a game takes the launcher's HUD away with it, so nothing may hold on to HUD objects
    // across the click.
    EXPECT_EQ(world.Find(HudScreens::kHudObject), nullptr) << "the launcher is gone";
}

// The panel is given as a pointer to a HUDManager member, because the cases are listed before any
// HUD exists; the test applies it to the live instance.
struct PanelCase {
    const char* openButton;
    const char* closeButton;
    engine::Ref<engine::GameObject> HUDManager::*panel;
};

class LauncherPanelTest : public LauncherTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(LauncherPanelTest, OpensOverTheMenuBlocksItAndCloses) {
    const PanelCase& c = GetParam();
    HUDManager& hud = *HUDManager::instance;
    const engine::GameObject& panel = *(hud.*c.panel);
    EXPECT_FALSE(engine::UiSystem::IsShown(panel));

    ClickAt(world, c.openButton);
    EXPECT_TRUE(engine::UiSystem::IsShown(panel));

    // A game button lies under the panel's shade: a click there chooses nothing.
    const std::string gameButton = lanarcade::kGameButtonPrefix + lanarcade::Games().front().id;
    // The position comes from the game button's own rectangle, so the click lands on it even if
    // the menu's layout changes.
    const engine::Vec2 under =
        world.Find(gameButton)->GetComponent<engine::RectTransform>()->screenRect().center();
    // Raw pointer events aim at a place and not at a named button, so whatever is on top receives
    // them. Down and up at the same point form a complete click, which would start the game if the
    // panel let it through.
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, under});
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, under});
    world.Frame(testsupport::kFrame);
    EXPECT_FALSE(LeftTheLauncher());

    ClickAt(world, c.closeButton);
    EXPECT_FALSE(engine::UiSystem::IsShown(panel));
    // Closing must lead back to a visible menu, not just hide the panel.
    EXPECT_TRUE(engine::UiSystem::IsShown(*hud.pMainMenu));
}

// The open button's name becomes part of the test's name, where GoogleTest accepts only letters,
// digits and underscores, and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Panels, LauncherPanelTest,
                         ::testing::Values(PanelCase{"btnHelp", HudScreens::kCloseHelpButton,
                                                     &HUDManager::hudHelp},
                                           PanelCase{"btnCredits", HudScreens::kCloseCreditsButton,
                                                     &HUDManager::hudCredits}),
                         [](const ::testing::TestParamInfo<PanelCase>& param) {
                             return std::string(param.param.openButton);
                         });

TEST_F(LauncherTest, QuitButtonQuits) {
    // Checked first, because a request that was already set would make the check after the click
    // pass without the button doing anything.
    EXPECT_FALSE(engine::Application::quitRequested());
    ClickAt(world, "btnQuit");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(LauncherTest, EscapeQuitsFromTheLauncher) {
    engine::Input::SetKey("escape", true);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(engine::Application::quitRequested());
    // The key state is not held by the fixture, so a key left down could reach the next test in
    // the same process.
    engine::Input::SetKey("escape", false);
}

}  // namespace
