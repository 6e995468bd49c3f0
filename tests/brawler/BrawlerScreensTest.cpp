// The brawler screens: what shows at start and on each screen by the screen table, the
// character choice, the name rule, the message line, the health display and the flash, the
// back key, the controls' actions, the on-screen controls held by several fingers, and the
// keys and the pad on the menus.
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BrawlerScreensFixture.h"
#include "KeySteps.h"
#include "NameCases.h"
#include "PlayerProfile.h"
#include "automation/Probe.h"
#include "brawler/BrawlerPortraits.h"
#include "brawler/BrawlerTheme.h"
#include "brawler/ButtonChooseManager.h"
#include "brawler/CustomButtonEvent.h"
#include "input/Input.h"
#include "render/Picture.h"
#include "ui/UiBuilder.h"

namespace {

using brawlertest::BrawlerScreensTest;
using GangFighter::ButtonChooseManager;
using testsupport::ClickAt;
using testsupport::Describe;
using testsupport::PressSteps;

ButtonChooseManager& Chooser() {
    return *ButtonChooseManager::instance;
}

constexpr const char* kOnScreenControls[] = {"left",  "right", "up",   "down",
                                             "punch", "kick",  "jump", "joystick"};

TEST_F(BrawlerScreensTest, StartsOnTheLobbyWithTheFirstFighterChosenAndFullHealth) {
    for (const char* shown : {"pLobby", "mainMenu", "NewGame", "JoinGame", "ChooseCharacter",
                              "txtSearchServerStatus", "controlsHint"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden :
         {"uiChooseCharacter", "uiNewGame", "uijoin", "gameCanvas", "mobileButtons",
          "mobileControlRig", "alertgameDialog", "loadingImg", "messageText"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(screens.currentMenu, "lobby");
    EXPECT_EQ(engine::Probe::Get("brawler.currentMenu"), "lobby");
    EXPECT_EQ(Chooser().current_character, 0);
    EXPECT_EQ(Chooser().characterImg->picture, GangFighter::BrawlerPortrait(0));
    EXPECT_EQ(Text("txtCharacterName"), "Knight");
    EXPECT_EQ(Text("txtHealth"), "HP 100 / 100");
    EXPECT_EQ(screens.healthSlider->value(), 100.0f);
    EXPECT_EQ(screens.padButtons.size(), 7u);
    ASSERT_TRUE(screens.stick);
    EXPECT_FALSE(screens.stick->navigable);
}

TEST_F(BrawlerScreensTest, OpenScreenFollowsTheScreenTableAndShowsTheControlsInGameOnly) {
    engine::GameObject& camera = world.CreateObject("lobbyCamera");
    screens.lobbyCamera = camera;
    struct Case {
        const char* open;
        const char* menu;  // currentMenu afterwards
        // Own flags of pLobby, mainMenu, uiChooseCharacter, uiNewGame, uijoin, gameCanvas.
        std::vector<bool> panels;
        bool camera;  // the lobby camera's object afterwards
        bool controls;
    };
    const Case cases[] = {
        {"choose_character", "choose_character", {1, 0, 1, 0, 0, 0}, true, false},
        {"new_game", "new_game", {1, 0, 0, 1, 0, 0}, true, false},
        // The game hides the frame and leaves the menus' own flags as they were.
        {"game", "game", {0, 0, 0, 1, 0, 1}, true, true},  // the camera as it was
        {"lobby", "lobby", {1, 1, 0, 0, 0, 0}, true, false},
        {"join_game", "join_game", {1, 0, 0, 0, 1, 0}, true, false},
        {"game", "game", {0, 0, 0, 0, 1, 1}, true, true},
        // Unknown names change nothing.
        {"", "game", {0, 0, 0, 0, 1, 1}, false, true},
        {"Game", "game", {0, 0, 0, 0, 1, 1}, false, true},
        {"settings", "game", {0, 0, 0, 0, 1, 1}, false, true},
        {"lobby", "lobby", {1, 1, 0, 0, 0, 0}, true, false},
    };
    const char* const panels[] = {"pLobby",    "mainMenu", "uiChooseCharacter",
                                  "uiNewGame", "uijoin",   "gameCanvas"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Open(c.open);
        EXPECT_EQ(screens.currentMenu, c.menu);
        EXPECT_EQ(engine::Probe::Get("brawler.currentMenu"), c.menu);
        for (size_t i = 0; i < c.panels.size(); ++i)
            EXPECT_EQ(Active(panels[i]), c.panels[i]) << panels[i];
        EXPECT_EQ(camera.activeSelf(), c.camera);
        // The network manager switches the lobby camera off once the game starts.
        if (screens.currentMenu == "game") camera.SetActive(false);
        EXPECT_EQ(Shown("mobileButtons"), c.controls);
        EXPECT_EQ(Shown("mobileControlRig"), c.controls);
        // In game no menu is seen, whatever its own flag.
        if (c.controls) {
            for (const char* menu : {"mainMenu", "uiChooseCharacter", "uiNewGame", "uijoin"})
                EXPECT_FALSE(Shown(menu)) << menu;
        }
    }
}

TEST_F(BrawlerScreensTest, ThePortraitsChooseTheFighterAndItsHighlight) {
    struct Case {
        std::vector<int> choices;  // by the portraits' buttons; others by ChooseCharacter
        int chosen;
        const char* name;
    };
    const Case cases[] = {
        {{}, 0, "Knight"},     {{1}, 1, "Rogue"},    {{2}, 2, "Warrior"},
        {{2, 0}, 0, "Knight"}, {{1, 1}, 1, "Rogue"},  // the chosen one again keeps its highlight
        {{0, 0}, 0, "Knight"},
    };
    Open("choose_character");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.choices));
        Chooser().ChooseCharacter(0);
        world.Frame(testsupport::kFrame);
        const int clicksBefore = clicks;
        for (const int choice : c.choices) ClickAt(world, "Character" + std::to_string(choice));
        EXPECT_EQ(Chooser().current_character, c.chosen);
        EXPECT_EQ(clicks - clicksBefore, static_cast<int>(c.choices.size()));
        for (int i = 0; i < GangFighter::kLookCount; ++i)
            EXPECT_EQ(Shown("selected" + std::to_string(i)), i == c.chosen) << i;
        EXPECT_EQ(Chooser().characterImg->picture, GangFighter::BrawlerPortrait(c.chosen));
        EXPECT_EQ(Text("txtCharacterName"), c.name);
    }
    // Outside the lists nothing changes, not even half of it.
    Chooser().ChooseCharacter(2);
    for (const int index : {-1, 3, 99}) {
        SCOPED_TRACE(index);
        Chooser().ChooseCharacter(index);
        world.Frame(testsupport::kFrame);
        EXPECT_EQ(Chooser().current_character, 2);
        EXPECT_TRUE(Shown("selected2"));
        EXPECT_EQ(Chooser().characterImg->picture, GangFighter::BrawlerPortrait(2));
    }
    // The three portraits differ, and past the looks there is none.
    EXPECT_NE(GangFighter::BrawlerPortrait(0)->Pixels(), GangFighter::BrawlerPortrait(1)->Pixels());
    EXPECT_NE(GangFighter::BrawlerPortrait(1)->Pixels(), GangFighter::BrawlerPortrait(2)->Pixels());
    EXPECT_EQ(GangFighter::BrawlerPortrait(3), nullptr);
}

TEST(BrawlerName, TheFieldsKeepWhatANameCanCarryAndNoFighterIsNameless) {
    const std::regex fallback("Fighter[0-9]{3}");
    for (const testsupport::NameCase& c : testsupport::NameFieldCases()) {
        SCOPED_TRACE(std::string(c.settings) + " + " + Describe(c.typed));
        engine::PlayerProfile::SetName(c.settings);
        engine::World world;
        GangFighter::CanvasManager& screens = GangFighter::BuildBrawlerScreens(world);
        EXPECT_EQ(screens.inputHostName->text, screens.inputLogin->text) << "both from settings";
        for (const std::string& typed : c.typed) screens.inputLogin->Type(typed);
        EXPECT_EQ(screens.inputLogin->text, c.field);
        const std::string sent = screens.PlayerName();
        if (*c.sent)
            EXPECT_EQ(sent, c.sent);
        else
            EXPECT_TRUE(std::regex_match(sent, fallback)) << sent;
        EXPECT_LE(sent.size(), GangFighter::kMaxPlayerName);
    }
    engine::PlayerProfile::SetName("");
    EXPECT_EQ(GangFighter::CleanLoginName("\x7f\x80:~ok"), "~ok");
}

TEST_F(BrawlerScreensTest, EachMessageStaysItsFourSeconds) {
    Open("game");
    screens.ShowMessage("Ana joined");
    testsupport::RunFor(world, 3.0f);
    screens.ShowMessage("Bo was knocked out");
    testsupport::RunFor(world, 1.5f);
    EXPECT_TRUE(Shown("messageText")) << "the first message's timer leaves the newer one";
    EXPECT_EQ(Text("messageText"), "Bo was knocked out");
    testsupport::RunFor(world, 2.6f);
    EXPECT_FALSE(Shown("messageText"));
    EXPECT_EQ(Text("messageText"), "");
    // The line shows over the lobby too, where a host's leave returns the players.
    Open("lobby");
    screens.ShowMessage("The host left");
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(Shown("messageText"));
}

TEST_F(BrawlerScreensTest, HealthShowsAsTextAndBarAndAHitFlashesRed) {
    struct Case {
        int health, max;
        const char* text;
        float value;
        engine::Color colour;
    };
    const Case cases[] = {
        {90, 100, "HP 90 / 100", 90, GangFighter::kHealthHigh},
        {50, 100, "HP 50 / 100", 50, GangFighter::kHealthMid},
        {10, 100, "HP 10 / 100", 10, GangFighter::kHealthLow},
        {100, 100, "HP 100 / 100", 100, GangFighter::kHealthHigh},
    };
    Open("game");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        screens.ShowHealth(c.health, c.max);
        world.Frame(testsupport::kFrame);
        EXPECT_EQ(Text("txtHealth"), c.text);
        EXPECT_EQ(screens.healthSlider->value(), c.value);
        EXPECT_EQ(screens.healthSlider->fillColor, c.colour);
    }
    EXPECT_FALSE(screens.healthSlider->interactable);

    const engine::Image& flash = *screens.damageImage;
    EXPECT_EQ(flash.color.a, 0.0f);
    screens.ShowDamageFlash();
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(flash.color, screens.damageFlash.colour);
    world.Frame(testsupport::kFrame);
    EXPECT_LT(flash.color.a, screens.damageFlash.colour.a) << "it fades from the next frame";
    testsupport::RunFor(world, 2.0f);
    EXPECT_LT(flash.color.a, 1e-3f);
    EXPECT_FALSE(flash.raycastTarget) << "the flash never takes a finger";
}

TEST_F(BrawlerScreensTest, TheBackKeyReturnsToTheLobbyOrLeavesButNeverInTheFirstSecond) {
    engine::Input::SetKey("escape", true);
    testsupport::RunFor(world, 0.9f);
    EXPECT_FALSE(world.quitRequested()) << "the back key waits a second after start";
    engine::Input::SetKey("escape", false);

    struct Case {
        const char* screen;
        bool alert;
        const char* after;  // the screen after the first act
        bool quits;         // the first act leaves
    };
    const Case cases[] = {
        {"lobby", false, "lobby", true},
        {"game", false, "game", true},
        {"choose_character", false, "lobby", false},
        {"new_game", false, "lobby", false},
        {"join_game", false, "lobby", false},
        {"game", true, "game", false},
        {"new_game", true, "new_game", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.alert ? " with an alert" : ""));
        world.ClearQuitRequest();
        Open(c.screen);
        if (c.alert) screens.ShowAlertDialog("THE SERVER DID NOT ANSWER");
        screens.delay = 0.0f;
        engine::Input::SetKey("escape", true);
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] {
            return world.quitRequested() || screens.currentMenu != c.screen ||
                   !Shown("alertgameDialog") == c.alert;
        }));
        EXPECT_EQ(world.quitRequested(), c.quits);
        EXPECT_EQ(screens.currentMenu, c.after);
        EXPECT_FALSE(Shown("alertgameDialog"));
        // Held on, the key acts again a second later: from the lobby it leaves.
        if (!c.quits) {
            testsupport::RunFor(world, 0.9f);
            EXPECT_FALSE(world.quitRequested());
            if (std::string_view(c.after) != "game") {
                EXPECT_TRUE(testsupport::FrameUntil(world, [&] { return world.quitRequested(); }));
                EXPECT_EQ(screens.currentMenu, "lobby");
            }
        }
        engine::Input::SetKey("escape", false);
        world.Frame(testsupport::kFrame);
    }

    // A press that ends the typing in a name field does only that.
    world.ClearQuitRequest();
    Open("new_game");
    screens.delay = 2.0f;
    ClickAt(world, "inputHostName");
    ASSERT_TRUE(screens.inputHostName->focused());
    PressSteps(world, {"escape"});
    EXPECT_FALSE(screens.inputHostName->focused());
    EXPECT_EQ(screens.currentMenu, "new_game");
    PressSteps(world, {"escape"});
    EXPECT_EQ(screens.currentMenu, "new_game") << "and the key waits its second again";
    testsupport::RunFor(world, 1.1f);
    PressSteps(world, {"escape"});
    EXPECT_EQ(screens.currentMenu, "lobby");
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(BrawlerScreensTest, TheControlsClickThenDoTheirPart) {
    struct Case {
        std::vector<const char*> clicks;
        const char* menu;
        int starts, joins, views;
    };
    const Case cases[] = {
        {{"NewGame"}, "new_game", 0, 0, 0},
        {{"NewGame", "StartServer"}, "new_game", 1, 0, 0},
        {{"NewGame", "btnNewGameBack"}, "lobby", 0, 0, 0},
        {{"JoinGame", "Join"}, "join_game", 0, 1, 0},
        {{"JoinGame", "btnJoinBack"}, "lobby", 0, 0, 0},
        {{"ChooseCharacter", "Character2", "btnChooseBack"}, "lobby", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks.front());
        Open("lobby");
        starts = joins = views = clicks = 0;
        for (const char* click : c.clicks) ClickAt(world, click);
        EXPECT_EQ(screens.currentMenu, c.menu);
        EXPECT_EQ(clicks, static_cast<int>(c.clicks.size()));
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(joins, c.joins);
        EXPECT_EQ(views, c.views);
    }
    // The view button, and the key V in game only.
    Open("game");
    views = 0;
    ClickAt(world, "btnView");
    PressSteps(world, {"v"});
    Open("lobby");
    PressSteps(world, {"v"});
    EXPECT_EQ(views, 2);
    // Unset seams do nothing but click.
    screens.onJoin = nullptr;
    Open("join_game");
    ClickAt(world, "Join");
    EXPECT_EQ(joins, 0);
}

TEST_F(BrawlerScreensTest, EachOnScreenButtonHoldsItsOwnKeyWhileAnotherIsHeld) {
    Open("game");
    std::vector<std::pair<std::string, bool>> keys;
    std::vector<std::pair<std::string, bool>> presses;
    for (const auto& button : screens.padButtons)
        button->onPress.Add([&](engine::GameObject& object, bool down) {
            presses.emplace_back(object.name, down);
        });
    // No own fighter yet: the press passes no key, and is still offered.
    engine::Input::SetTouch(0, Centre("punch"), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(0, {0, 0}, false);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(presses.size(), 2u);
    presses.clear();

    screens.SetPadKeyTarget([&](std::string_view key, bool down) { keys.emplace_back(key, down); });
    // Two thumbs: one walks forward and goes on holding while the other punches, then kicks.
    engine::Input::SetTouch(0, Centre("up"), true);
    world.Frame(testsupport::kFrame);
    for (const char* attack : {"punch", "kick", "jump"}) {
        engine::Input::SetTouch(1, Centre(attack), true);
        world.Frame(testsupport::kFrame);
        engine::Input::SetTouch(1, Centre(attack), false);
        world.Frame(testsupport::kFrame);
    }
    EXPECT_TRUE(world.Find("up")->GetComponent<engine::Button>()->pressed());
    engine::Input::SetTouch(0, Centre("up"), false);
    world.Frame(testsupport::kFrame);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"up", true},    {"punch", true}, {"punch", false}, {"kick", true},
        {"kick", false}, {"jump", true},  {"jump", false},  {"up", false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(presses, expected);
    EXPECT_GE(log.Count("user down:"), 5);
    EXPECT_GE(log.Count("user Up:"), 5);

    // The stick reports a finger that pushes it up and to the right (its x grows to the left).
    const engine::Rect base =
        world.Find("joystick")->GetComponent<engine::RectTransform>()->screenRect();
    engine::Input::SetTouch(2, base.center(), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(2, base.center() + engine::Vec2(base.width, -base.height), true);
    world.Frame(testsupport::kFrame);
    EXPECT_LT(screens.stick->delta().x, -0.5f);
    EXPECT_GT(screens.stick->delta().y, 0.5f);
    engine::Input::SetTouch(2, {0, 0}, false);
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(screens.stick->delta(), engine::Vec3(0.0f));
}

TEST_F(BrawlerScreensTest, KeysAndThePadReachEveryMenuControlTheNameFieldsAndTheAlert) {
    struct Case {
        const char* screen;
        std::vector<std::string> order;  // reached by Tab from the first
    };
    const Case cases[] = {
        {"lobby", {"NewGame", "JoinGame", "ChooseCharacter"}},
        {"choose_character", {"Character0", "Character1", "Character2", "btnChooseBack"}},
        {"new_game", {"inputHostName", "StartServer", "btnNewGameBack"}},
        {"join_game", {"inputLogin", "Join", "btnJoinBack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        world.ui().focused = nullptr;
        world.Frame(testsupport::kFrame);
        std::vector<std::string> reached;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            reached.push_back(FocusedName());
            PressSteps(world, {"tab"});
        }
        EXPECT_EQ(reached, c.order);
        EXPECT_EQ(FocusedName(), c.order.front()) << "Tab goes round";
    }
    // The pad's d-pad and south button choose a fighter.
    Open("choose_character");
    world.ui().focused = nullptr;
    world.Frame(testsupport::kFrame);
    PressSteps(world, {"joystick dpad right", "joystick button 0"});
    EXPECT_EQ(Chooser().current_character, 1);

    screens.ShowAlertDialog("COULD NOT START THE SERVER");
    PressSteps(world, {"tab"});
    EXPECT_EQ(FocusedName(), "btnCloseAlert");
    PressSteps(world, {"return"});
    EXPECT_FALSE(Shown("alertgameDialog"));

    // The game screen leaves the keys and the pad to the fighter.
    Open("game");
    PressSteps(world, {"left", "right", "tab", "space", "joystick button 0"});
    EXPECT_EQ(FocusedName(), "nothing");
}

}  // namespace
