// Tic-tac-toe without a mouse: the lobby's buttons and its alert dialog by keys and gamepad,
// and a move played on the board by keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KeySteps.h"
#include "TicTacDeviceFixture.h"

namespace {

using testsupport::Describe;
using testsupport::PressSteps;
using TicTac::PlayerType;
using tictactest::TicTacDeviceTest;

std::string FocusedName(const engine::World& world) {
    const engine::Selectable* focused = engine::UiSystem::Focused(world);
    return focused ? focused->gameObject().name : "nothing";
}

// Without a network the lobby's buttons answer with an alert, which shows the dialog.
class TicTacLobbyKeysTest : public TicTacDeviceTest {
  protected:
    TicTacLobbyKeysTest() : TicTacDeviceTest("no-such-interface") {}
};

TEST_F(TicTacLobbyKeysTest, SequencesReachTheLobbyAndItsDialog) {
    struct Case {
        std::vector<std::string> steps;
        const char* focused;
        const char* alert = "";  // the dialog's message while it is shown
    };
    const Case cases[] = {
        {{}, "btnCreateServer"},
        {{"right"}, "btnJoin"},
        {{"tab", "tab"}, "btnCreateServer"},
        {{"shift+tab"}, "btnJoin"},
        {{"right", "return"}, "btnCloseAlert", "Please Connect to Wifi Hotspot"},
        {{"return"}, "btnCloseAlert", "PLEASE CONNECT TO A WIFI NETWORK"},
        // The dialog keeps the focus, and gives it back to the button that opened it.
        {{"right", "return", "tab", "left", "up", "shift+tab"},
         "btnCloseAlert",
         "Please Connect to Wifi Hotspot"},
        {{"right", "return", "return"}, "btnJoin"},
        {{"joystick dpad right", "joystick button 0", "joystick button 0"}, "btnJoin"},
        {{"joystick dpad right", "joystick button 0", "joystick button 0", "joystick dpad left"},
         "btnCreateServer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        screens->CloseAlertDialog();
        world.ui().focused = nullptr;  // each case starts as the lobby opens
        world.ui().focusBeforeOverlay = nullptr;
        world.Frame(testsupport::kFrame);
        PressSteps(world, c.steps);
        EXPECT_EQ(FocusedName(world), c.focused);
        EXPECT_EQ(Shown("alertgameDialog") ? Text("alertDialogText") : "", c.alert);
        EXPECT_TRUE(Shown("HUDLobby"));
    }
}

TEST_F(TicTacDeviceTest, AMovePlayedByKeysGoesToTheServer) {
    StartAs(PlayerType::X);
    Deliver("UPDATE_BOARD:them:square:1:1");
    ASSERT_TRUE(manager->myTurn);
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(FocusedName(world), "tile_0_0") << "the board's first cell, as the game opens";

    PressSteps(world, {"down", "right", "right", "return"});
    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:x:1:2");
    EXPECT_EQ(FocusedName(world), "tile_1_2");
}

}  // namespace
