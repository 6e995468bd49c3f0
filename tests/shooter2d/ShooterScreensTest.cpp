// The shooter screens: what shows at start and on each screen, the carousel and its preview,
// the name field's rule, the timed message, the back key, the on-screen buttons held by several
// fingers, the keys and the pad on the lobby, and the round's end.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "KeySteps.h"
#include "NameCases.h"
#include "PlayerProfile.h"
#include "ShooterScreensFixture.h"
#include "input/Input.h"
#include "shooter2d/ButtonChooseManager.h"
#include "shooter2d/CustomButtonEvent.h"
#include "shooter2d/GunnerPreview.h"
#include "shooter2d/RoundTally.h"

namespace {

using shootertest::ShooterScreensTest;
using testsupport::ClickAt;
using testsupport::Describe;
using testsupport::PressSteps;

Shooter2D::ButtonChooseManager& Carousel() {
    return *Shooter2D::ButtonChooseManager::instance;
}

TEST_F(ShooterScreensTest, StartsOnTheLobbyWithEverythingElseHidden) {
    for (const char* shown : {"HUDLobby", "inputLogin", "btnPlay", "btnNextAvatar", "txtCharName"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden : {"gameCanvas", "mobileButtons", "alertgameDialog", "loadingImg",
                               "messageText", "hitMarker", "btnPrevAvatar"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Active("lobbyStage"));
    EXPECT_EQ(screens.currentMenu, 0);
    EXPECT_EQ(engine::Probe::Get("shooter.currentMenu"), "0");
    EXPECT_EQ(Carousel().currentAvatar, 0);
    EXPECT_EQ(Text("txtCharName"), "Gunner Black");
    EXPECT_EQ(Text("txtLocalPlayerHealth"), "100");
    EXPECT_EQ(Text("txtNetworkPlayerHealth"), "100");
    EXPECT_EQ(screens.spriteFacesPref.size(), 5u);
    EXPECT_EQ(screens.padButtons.size(), 6u);
}

TEST_F(ShooterScreensTest, OpenScreenShowsOneScreenAndTheLobbyLeavesThePadAsItIs) {
    struct Case {
        int open;
        int menu;
        bool lobby, game, pad;
    };
    const Case cases[] = {
        {1, 1, false, true, true}, {2, 1, false, true, true}, {-1, 1, false, true, true},
        {0, 0, true, false, true},  // after a game the on-screen buttons stay
        {7, 0, true, false, true}, {1, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        screens.OpenScreen(c.open);
        world.Frame(testsupport::kFrame);
        EXPECT_EQ(screens.currentMenu, c.menu);
        EXPECT_EQ(Shown("HUDLobby"), c.lobby);
        EXPECT_EQ(Active("lobbyStage"), c.lobby) << "the preview goes with the lobby";
        EXPECT_EQ(Shown("gameCanvas"), c.game);
        EXPECT_EQ(Shown("mobileButtons"), c.pad);
        EXPECT_EQ(engine::Probe::Get("shooter.currentMenu"), std::to_string(c.menu));
    }
    // The buttons left under the lobby take no finger from it.
    screens.OpenScreen(0);
    world.Frame(testsupport::kFrame);
    const engine::Rect left =
        world.Find("left")->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NE(engine::UiSystem::HitTest(world, left.center()), world.Find("left"));
}

TEST_F(ShooterScreensTest, TheArrowsStepThroughTheGunnersAndHideAtTheEnds) {
    struct Case {
        std::vector<const char*> clicks;
        int avatar;
        const char* name;
        bool prev, next;
    };
    const Case cases[] = {
        {{}, 0, "Gunner Black", false, true},
        {{"btnNextAvatar"}, 1, "Gunner Blue", true, true},
        {{"btnNextAvatar", "btnNextAvatar"}, 2, "Gunner Green", true, true},
        {{"btnNextAvatar", "btnNextAvatar", "btnNextAvatar"}, 3, "Gunner  Red", true, true},
        {{"btnNextAvatar", "btnNextAvatar", "btnNextAvatar", "btnNextAvatar"},
         4,
         "Gunner Yellow",
         true,
         false},
        {{"btnNextAvatar", "btnPrevAvatar"}, 0, "Gunner Black", false, true},
    };
    const auto& preview = *world.Find("lobbyStage")->GetComponent<Shooter2D::GunnerPreview>();
    for (const Case& c : cases) {
        std::string steps;
        for (const char* click : c.clicks) steps += std::string(click) + " ";
        SCOPED_TRACE(steps);
        while (Carousel().currentAvatar > 0) Carousel().PrevAvatar();
        world.Frame(testsupport::kFrame);
        const int clicksBefore = Plays("shooter.click");
        for (const char* click : c.clicks) ClickAt(world, click);
        world.Frame(testsupport::kFrame);
        EXPECT_EQ(Carousel().currentAvatar, c.avatar);
        EXPECT_EQ(Text("txtCharName"), c.name);
        EXPECT_EQ(Shown("btnPrevAvatar"), c.prev);
        EXPECT_EQ(Shown("btnNextAvatar"), c.next);
        EXPECT_EQ(Plays("shooter.click") - clicksBefore, static_cast<int>(c.clicks.size()));
        // The preview shows the chosen gunner alone, standing in its frame.
        EXPECT_EQ(preview.shown(), c.avatar);
        for (int i = 0; i < Shooter2D::kGunnerCount; ++i)
            EXPECT_EQ(preview.figures[static_cast<size_t>(i)]->activeSelf(), i == c.avatar) << i;
    }

    // Past the ends and for unknown indices nothing changes.
    while (Carousel().currentAvatar < 4) Carousel().NextAvatar();
    Carousel().NextAvatar();
    EXPECT_EQ(Carousel().currentAvatar, 4);
    while (Carousel().currentAvatar > 0) Carousel().PrevAvatar();
    Carousel().PrevAvatar();
    EXPECT_EQ(Carousel().currentAvatar, 0);
    for (int index : {-1, 5, 99}) Carousel().SetAvatarTextName(index);
    EXPECT_EQ(Text("txtCharName"), "Gunner Black");
    Carousel().SetAvatarTextName(3);
    EXPECT_EQ(Text("txtCharName"), "Gunner  Red");
}

TEST(ShooterName, TheFieldKeepsWhatANameCanCarryAndPlayIsNeverNameless) {
    for (const testsupport::NameCase& c : testsupport::NameFieldCases()) {
        SCOPED_TRACE(std::string(c.settings) + " + " + Describe(c.typed));
        engine::PlayerProfile::SetName(c.settings);
        engine::World world;
        Shooter2D::ShooterCanvasManager& screens = Shooter2D::BuildShooterScreens(world);
        for (const std::string& typed : c.typed) screens.inputLogin->Type(typed);
        EXPECT_EQ(screens.inputLogin->text, c.field);
        EXPECT_EQ(screens.PlayerName(), *c.sent ? c.sent : "Player");
    }
    engine::PlayerProfile::SetName("");
    EXPECT_EQ(Shooter2D::CleanLoginName("\x7f\x80:~ok"), "~ok");
}

TEST_F(ShooterScreensTest, EachMessageHidesFourSecondsAfterItWasShown) {
    screens.ShowMessage("connected!");
    testsupport::RunFor(world, 3.9f);
    EXPECT_TRUE(Shown("messageText"));
    EXPECT_EQ(Text("messageText"), "connected!");
    testsupport::RunFor(world, 0.2f);
    EXPECT_FALSE(Shown("messageText"));
    EXPECT_EQ(Text("messageText"), "");
}

TEST_F(ShooterScreensTest, TheBackKeyClosesTheAlertFirstThenLeavesButNeverInTheFirstSecond) {
    engine::Input::SetKey("escape", true);
    testsupport::RunFor(world, 0.9f);
    EXPECT_FALSE(world.quitRequested()) << "the back key waits a second after start";
    engine::Input::SetKey("escape", false);

    for (const int menu : {0, 1}) {
        SCOPED_TRACE(menu);
        world.ClearQuitRequest();
        screens.OpenScreen(menu);
        screens.ShowAlertDialog("YOU WIN!!!");
        screens.delay = 0.0f;
        engine::Input::SetKey("escape", true);
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] { return !Shown("alertgameDialog"); }));
        EXPECT_FALSE(world.quitRequested()) << "the first press closes the alert";
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] { return world.quitRequested(); }));
        engine::Input::SetKey("escape", false);
        world.Frame(testsupport::kFrame);
    }
}

TEST_F(ShooterScreensTest, EachOnScreenButtonHoldsItsOwnKeyWhileAnotherIsHeld) {
    OpenGame();
    std::vector<std::pair<std::string, bool>> keys;
    std::vector<std::pair<std::string, bool>> presses;
    for (const auto& button : screens.padButtons)
        button->onPress.Add([&](engine::GameObject& object, bool down) {
            presses.emplace_back(object.name, down);
        });
    // No local gunner yet: the press passes no key, and is still offered.
    engine::Input::SetTouch(
        0, world.Find("left")->GetComponent<engine::RectTransform>()->screenRect().center(), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(0, {0, 0}, false);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(presses.size(), 2u);
    presses.clear();

    screens.SetPadKeyTarget([&](std::string_view key, bool down) { keys.emplace_back(key, down); });
    const auto centre = [&](const char* name) {
        return world.Find(name)->GetComponent<engine::RectTransform>()->screenRect().center();
    };
    // Two thumbs: one runs right and goes on holding while the other jumps, then fires.
    engine::Input::SetTouch(0, centre("right"), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(1, centre("jump"), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(1, centre("jump"), false);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(1, centre("attack"), true);
    world.Frame(testsupport::kFrame);
    engine::Input::SetTouch(1, centre("attack"), false);
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(world.Find("right")->GetComponent<engine::Button>()->pressed());
    engine::Input::SetTouch(0, centre("right"), false);
    world.Frame(testsupport::kFrame);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"right", true},  {"jump", true},    {"jump", false},
        {"attack", true}, {"attack", false}, {"right", false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(presses, expected);
    EXPECT_GE(log.Count("user down:"), 4);
    EXPECT_GE(log.Count("user Up:"), 4);
}

TEST_F(ShooterScreensTest, KeysAndThePadReachTheNameTheArrowsPlayAndTheAlert) {
    struct Case {
        std::vector<std::string> steps;
        const char* focused;
        int plays = 0;
        int avatar = 0;
    };
    const Case cases[] = {
        {{}, "inputLogin"},
        {{"down"}, "btnPlay"},
        {{"down", "return"}, "btnPlay", 1},
        {{"down", "joystick button 0"}, "btnPlay", 1},
        {{"right"}, "btnNextAvatar"},
        {{"right", "return"}, "btnNextAvatar", 0, 1},
        {{"right", "return", "left"}, "btnPrevAvatar", 0, 1},
        // The arrow that hides at the end hands the focus to the other one.
        {{"right", "return", "left", "return"}, "btnNextAvatar", 0, 0},
        {{"right", "return", "return", "return", "return"}, "btnPrevAvatar", 0, 4},
        {{"tab"}, "btnPlay"},
        {{"tab", "tab"}, "btnNextAvatar"},
        {{"shift+tab"}, "btnNextAvatar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        plays = 0;
        while (Carousel().currentAvatar > 0) Carousel().PrevAvatar();
        screens.inputLogin->Blur();
        world.ui().focused = nullptr;
        world.Frame(testsupport::kFrame);
        PressSteps(world, c.steps);
        EXPECT_EQ(FocusedName(), c.focused);
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(Carousel().currentAvatar, c.avatar);
    }

    screens.ShowAlertDialog("Please Connect to Wifi Hotspot");
    PressSteps(world, {"tab"});
    EXPECT_EQ(FocusedName(), "btnCloseAlert");
    PressSteps(world, {"return"});
    EXPECT_FALSE(Shown("alertgameDialog"));

    // The game screen leaves the keys and the pad to the gunner.
    OpenGame();
    PressSteps(world, {"left", "right", "space", "joystick button 0"});
    EXPECT_EQ(FocusedName(), "nothing");
}

TEST_F(ShooterScreensTest, TheRoundsEndSaysWhoShotWhomAndCountsTheRounds) {
    struct Case {
        bool won;
        const char* winner;
        const char* loser;
        const char* title;
        const char* summary;
        const char* sound;
    };
    const Case cases[] = {
        {true, "Ana", "Bo", "YOU WIN!!!", "Ana shot Bo\nRounds: 1 won, 0 lost", "shooter.win"},
        {false, "Bo", "Ana", "YOU LOSE!!!", "Bo shot Ana\nRounds: 1 won, 1 lost", "shooter.lose"},
        {true, "Ana", "", "YOU WIN!!!", "Ana shot Player\nRounds: 2 won, 1 lost", "shooter.win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        OpenGame();
        const int before = Plays(c.sound);
        screens.OpenScreen(0);
        screens.ShowRoundEnd(c.won, c.winner, c.loser);
        world.Frame(testsupport::kFrame);
        EXPECT_TRUE(Shown("alertgameDialog"));
        EXPECT_EQ(Text("alertDialogText"), c.title);
        EXPECT_EQ(Text("txtRoundSummary"), c.summary);
        EXPECT_EQ(Plays(c.sound), before + 1);
        EXPECT_EQ(screens.currentMenu, 0) << "the round's end opens no screen";
        ClickAt(world, "btnCloseAlert");
        EXPECT_FALSE(Shown("alertgameDialog"));
    }
    // A plain alert says only what it is given.
    screens.ShowAlertDialog("YOU WIN!!!");
    EXPECT_EQ(Text("txtRoundSummary"), "");
    EXPECT_EQ(screens.rounds().won(), 2);
    EXPECT_EQ(screens.rounds().lost(), 1);
}

TEST_F(ShooterScreensTest, HitMarkerAndDamageFlashShowBrieflyWithTheirSounds) {
    OpenGame();
    screens.ShowHitMarker();
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(Shown("hitMarker"));
    EXPECT_EQ(Plays("shooter.hit"), 1);
    testsupport::RunFor(world, Shooter2D::ShooterCanvasManager::kHitMarkerSeconds);
    EXPECT_FALSE(Shown("hitMarker"));

    const engine::Image& flash = *screens.damageImage;
    EXPECT_EQ(flash.color.a, 0.0f);
    screens.ShowDamageFlash();
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(flash.color, screens.damageFlash.colour);
    EXPECT_EQ(Plays("shooter.hurt"), 1);
    world.Frame(testsupport::kFrame);
    EXPECT_LT(flash.color.a, screens.damageFlash.colour.a) << "it fades from the next frame";
    testsupport::RunFor(world, 2.0f);
    EXPECT_LT(flash.color.a, 1e-3f);
    EXPECT_FALSE(flash.raycastTarget) << "the flash never takes a finger";
}

TEST_F(ShooterScreensTest, HealthBarsFollowTheirTextsAndAmmoFollowsTheGun) {
    struct Case {
        const char* health;
        float fraction;
    };
    const Case cases[] = {
        {"100", 1.0f}, {"90", 0.9f},  {"50", 0.5f}, {"20", 0.2f}, {"0", 0.0f},
        {"-10", 0.0f}, {"250", 1.0f}, {"x", 1.0f},  // what cannot be read leaves the bar as it was
        {"", 1.0f},
    };
    OpenGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        screens.txtLocalPlayerHealth->text = "100";
        screens.txtNetworkPlayerHealth->text = "100";
        world.Frame(testsupport::kFrame);
        screens.txtLocalPlayerHealth->text = c.health;
        screens.txtNetworkPlayerHealth->text = c.health;
        world.Frame(testsupport::kFrame);
        for (const char* bar : {"localHealthBar", "networkHealthBar"}) {
            const engine::Rect track = world.Find(bar)
                                           ->transform()
                                           .parent()
                                           ->gameObject()
                                           .GetComponent<engine::RectTransform>()
                                           ->screenRect();
            const engine::Rect fill =
                world.Find(bar)->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_NEAR(fill.width, track.width * c.fraction, 1.0f) << bar;
        }
    }
    int ammo = 30;
    screens.ammoLeft = [&] { return ammo; };
    for (const auto& [left, text] : std::vector<std::pair<int, std::string>>{
             {30, "Ammo 30/30"}, {27, "Ammo 27/30"}, {0, "Ammo 0/30"}, {-3, "Ammo 0/30"}}) {
        ammo = left;
        world.Frame(testsupport::kFrame);
        EXPECT_EQ(Text("txtAmmo"), text);
    }
}

TEST_F(ShooterScreensTest, PlayClicksThenJoins) {
    ClickAt(world, "btnPlay");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Plays("shooter.click"), 1);
    screens.onPlay = nullptr;
    ClickAt(world, "btnPlay");  // nothing to join with yet: only the click
    EXPECT_EQ(Plays("shooter.click"), 2);
}

}  // namespace
