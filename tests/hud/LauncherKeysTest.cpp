// The launcher without a mouse: key and gamepad sequences reach every button of the menu and
// its panels, and the back key closes the open panel before it quits.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "GameCatalog.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "KeySteps.h"
#include "World.h"
#include "input/Input.h"
#include "launcher/LauncherScene.h"
#include "ui/Screens.h"
#include "ui/UiSystem.h"

namespace {

using testsupport::Describe;
using testsupport::kFrame;
using testsupport::PressSteps;

// The launcher with empty stand-ins for the games: entering one opens no sockets.
struct Launcher {
    Launcher() {
        for (const lanarcade::GameInfo& game : lanarcade::Games())
            world.RegisterScene(game.id, [](engine::World&) {});
        lanarcade::BuildLauncherScene(world);
        world.Frame(kFrame);
    }
    std::string Focused() const {
        const engine::Selectable* focused = engine::UiSystem::Focused(world);
        return focused ? focused->gameObject().name : "nothing";
    }
    bool Shown(const char* name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && engine::UiSystem::IsShown(*object);
    }
    // The open panel among help, credits and settings, or "".
    std::string OpenPanel() const {
        for (const char* panel : {"hudHelp", "hudCredits", "hudSettings"})
            if (Shown(panel)) return panel;
        return "";
    }

    engine::World world;
};

std::string GameButton(size_t index) {
    return lanarcade::kGameButtonPrefix + lanarcade::Games().at(index).id;
}

TEST(LauncherKeys, KeyAndGamepadSequencesReachTheMenusButtons) {
    // The menu as it stands: the six games two by two, then Help, Credits, Settings and Quit
    // in a row.
    ASSERT_EQ(lanarcade::Games().size(), 6u);
    ASSERT_EQ(lanarcade::Games().front().id, "tictac");
    struct Case {
        std::vector<std::string> steps;
        std::string focused;  // "nothing" once a game has replaced the launcher
        std::string scene = "";
        std::string panel = "";
        bool quits = false;
    };
    const std::vector<std::string> tenTabs(10, "tab");
    const Case cases[] = {
        {{}, GameButton(0)},
        {{"return"}, "nothing", "tictac"},
        {{"down", "return"}, "nothing", lanarcade::Games()[2].id},
        {{"right", "down", "return"}, "nothing", lanarcade::Games()[3].id},
        {{"joystick dpad right", "joystick button 0"}, "nothing", lanarcade::Games()[1].id},
        {tenTabs, GameButton(0)},  // ten: wraps
        {{"shift+tab"}, "btnQuit"},
        {{"shift+tab", "space"}, "btnQuit", "", "", true},
        {{"down", "down"}, GameButton(4)},
        {{"down", "down", "down"}, "btnHelp"},  // the bottom button most in line
        {{"down", "down", "down", "right"}, "btnCredits"},
        {{"down", "down", "down", "right", "right"}, "btnSettings"},
        {{"down", "down", "down", "up"}, GameButton(4)},
        {{"right", "down", "down", "down"}, "btnQuit"},
        {{"shift+tab", "left", "return"}, "inputPlayerName", "", "hudSettings"},
        {{"shift+tab", "left", "return", "escape"}, "btnSettings"},
        // A panel takes the focus while it is open and gives it back when it closes.
        {{"down", "down", "down", "right", "return"},
         HudScreens::kCloseCreditsButton,
         "",
         "hudCredits"},
        {{"down", "down", "down", "return", "tab", "up", "shift+tab"},
         HudScreens::kCloseHelpButton,
         "",
         "hudHelp"},
        {{"down", "down", "down", "return", "return"}, "btnHelp"},
        {{"down", "down", "down", "return", "escape"}, "btnHelp"},
        {{"joystick dpad up", "joystick dpad left", "joystick dpad left", "joystick button 0",
          "joystick button 0"},
         "btnCredits"},  // up from the first wraps to Quit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        Launcher launcher;
        PressSteps(launcher.world, c.steps);
        EXPECT_EQ(launcher.Focused(), c.focused);
        EXPECT_EQ(launcher.world.activeScene(), c.scene);
        EXPECT_EQ(launcher.OpenPanel(), c.panel);
        EXPECT_EQ(launcher.world.quitRequested(), c.quits);
    }
}

TEST(LauncherKeys, UprightTheStackedButtonsAreReachedToo) {
    // Upright, the four buttons stand two by two: Help and Credits above Settings and Quit.
    struct UprightScreen {
        UprightScreen() { engine::Screen::SetSize(405, 720); }
        ~UprightScreen() { engine::Screen::SetSize(1280, 720); }
    } upright;
    struct Case {
        std::vector<std::string> steps;
        std::string focused;
        std::string scene = "";
    };
    const Case cases[] = {
        {{"shift+tab"}, "btnQuit"},
        {{"shift+tab", "up"}, "btnCredits"},
        {{"shift+tab", "left"}, "btnSettings"},
        {{"shift+tab", "left", "up"}, "btnHelp"},
        {{"shift+tab", "up", "left", "down", "right"}, "btnQuit"},
        {{"shift+tab", "up", "up"}, GameButton(5)},
        {std::vector<std::string>(10, "tab"), GameButton(0)},
        {{"down", "return"}, "nothing", lanarcade::Games()[1].id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        Launcher launcher;
        PressSteps(launcher.world, c.steps);
        EXPECT_EQ(launcher.Focused(), c.focused);
        EXPECT_EQ(launcher.world.activeScene(), c.scene);
    }
}

// The back key as the launcher's player sees it: Escape, which a gamepad's back and start
// buttons feed as well.
TEST(LauncherKeys, TheBackKeyClosesTheTopmostPanelBeforeItQuits) {
    struct Case {
        const char* what;
        std::vector<void (HUDManager::*)()> open;
        std::vector<int> pressFrames;  // each press: frames the key is held, then it is let go
        std::string panel;             // still open afterwards, or ""
        bool quits;
        bool panelsRule = true;  // false: the HUD's rule for games
    };
    const auto help = &HUDManager::ShowHudHelp;
    const auto credits = &HUDManager::ShowHudCredits;
    const Case cases[] = {
        {"on the main menu it quits", {}, {1}, "", true},
        {"help open: it closes help", {help}, {1}, "", false},
        {"credits open: it closes credits", {credits}, {1}, "", false},
        {"held for two seconds it closes one panel only", {help}, {120}, "", false},
        {"a second press then quits", {help}, {1, 1}, "", true},
        {"held over a panel it never quits too", {help}, {1, 120}, "", true},
        {"two panels: the topmost goes first", {help, credits}, {1}, "hudHelp", false},
        {"two panels: two presses close both", {help, credits}, {1, 1}, "", false},
        {"in a game's HUD it quits at once", {help}, {1}, "hudHelp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launcher launcher;
        HUDManager& hud = *HUDManager::instance;
        hud.backKeyClosesPanels = c.panelsRule;
        for (auto open : c.open) (hud.*open)();
        launcher.world.Frame(kFrame);
        for (const int frames : c.pressFrames) {
            engine::Input::SetKey("escape", true);
            testsupport::RunFor(launcher.world, static_cast<float>(frames) * kFrame);
            engine::Input::SetKey("escape", false);
            launcher.world.Frame(kFrame);
        }
        EXPECT_EQ(launcher.OpenPanel(), c.panel);
        EXPECT_EQ(launcher.world.quitRequested(), c.quits);
        EXPECT_TRUE(launcher.Shown("pMainMenu"));
    }
}

TEST(LauncherKeys, TheBackKeyClosesTheSettingsPanelTheLauncherAdds) {
    Launcher launcher;
    HUDManager::instance->ShowHudHelp();  // below the settings in the draw order
    launcher.world.Frame(kFrame);
    // Opened by its button, over help; the name field's edit ends first, then the panel closes.
    launcher.world.Find("btnSettings")->GetComponent<engine::Button>()->Click();
    launcher.world.Frame(kFrame);
    ASSERT_TRUE(launcher.Shown("hudSettings"));
    PressSteps(launcher.world, {"return", "escape"});
    EXPECT_TRUE(launcher.Shown("hudSettings")) << "Escape in the field ends the edit only";
    PressSteps(launcher.world, {"escape"});
    EXPECT_FALSE(launcher.Shown("hudSettings"));
    EXPECT_TRUE(launcher.Shown("hudHelp"));
    PressSteps(launcher.world, {"escape"});
    EXPECT_EQ(launcher.OpenPanel(), "");
    EXPECT_FALSE(launcher.world.quitRequested());
    PressSteps(launcher.world, {"escape"});
    EXPECT_TRUE(launcher.world.quitRequested());
}

}  // namespace
