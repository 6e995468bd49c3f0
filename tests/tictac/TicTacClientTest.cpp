// The network manager on one device: discovery, joining, the start of a game as O or X, the
// opponent's moves, the host leaving, and what it ignores: messages from anyone but the server
// it found, malformed ones, and game messages while it plays no game.
#include <string>

#include <gtest/gtest.h>

#include "TicTacDeviceFixture.h"

namespace {

using TicTac::PlayerType;
using tictactest::TicTacDeviceTest;
using namespace std::chrono_literals;

TEST_F(TicTacDeviceTest, DiscoveryPingsUntilAServerAnswers) {
    EXPECT_EQ(Text("txtSearchServerStatus"), "Please start the server ");
    // The first step may come before the client half is open; one of the next ones is heard.
    ASSERT_TRUE(testsupport::FrameUntil(world, [&] {
        const std::optional<tictactest::Delivery> sent = serverInbox.Next(0ms);
        return sent && sent->text == "PING:ping!!!!:tictac";
    }));
    EXPECT_GE(Endpoint().clientPort, 3001);
    EXPECT_LE(Endpoint().clientPort, 3309);

    Deliver("PONG:pong!!!:cubes");  // another game's server is not this game's
    EXPECT_FALSE(manager->serverFound);
    Deliver("PONG:pong!!!:tictac");
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(manager->serverFound);
    EXPECT_EQ(Text("txtSearchServerStatus"), "------- server is running -------");
    EXPECT_EQ(manager->serverEndPoint(), tictactest::kServer);
}

TEST_F(TicTacDeviceTest, JoinBeforeAServerIsKnownAsksToStartOne) {
    testsupport::ClickAt(world, "btnJoin");
    EXPECT_TRUE(Shown("alertgameDialog"));
    EXPECT_EQ(Text("alertDialogText"), "please start the server");
    EXPECT_TRUE(manager->myId.empty());
}

TEST_F(TicTacDeviceTest, JoinSendsOneIdForTheLifeOfTheManager) {
    FindServer();
    testsupport::ClickAt(world, "btnJoin");
    const std::string first = NextSent();
    ASSERT_EQ(first.rfind("JOIN_GAME:", 0), 0u) << first;
    ASSERT_TRUE(first.ends_with(":tictac")) << "the join carries the game's tag: " << first;
    const std::string id = first.substr(std::string("JOIN_GAME:").size(), 17);
    EXPECT_EQ(first.size(), std::string("JOIN_GAME::tictac").size() + 17);
    EXPECT_EQ(id, manager->myId);
    testsupport::ClickAt(world, "btnJoin");
    EXPECT_EQ(NextSent(), first);
}

TEST_F(TicTacDeviceTest, FirstJoinerIsOAndMovesFirst) {
    FindServer();
    manager->myId = "me";
    Deliver("JOIN_SUCCESS:player joined!");
    EXPECT_TRUE(Shown("gameCanvas"));
    EXPECT_FALSE(Shown("HUDLobby"));
    EXPECT_EQ(manager->GetPlayerType(), "square");
    EXPECT_EQ(Text("txtHeader"), "You are player O");
    EXPECT_EQ(Text("txtFooter"), "connected! \n Waiting for another player");
    EXPECT_FALSE(manager->myTurn);

    Deliver("START_GAME:starting game for 2 players connected!");
    EXPECT_TRUE(manager->myTurn);
    EXPECT_EQ(Text("txtFooter"), "Your move");
}

TEST_F(TicTacDeviceTest, SecondJoinerIsXAndWaits) {
    StartAs(PlayerType::X);
    EXPECT_TRUE(Shown("gameCanvas"));
    EXPECT_EQ(Text("txtHeader"), "You are player X");
    EXPECT_EQ(Text("txtFooter"), "Opponent move");
    EXPECT_FALSE(manager->myTurn);
}

TEST_F(TicTacDeviceTest, OpponentMoveIsDrawnAndPassesTheTurn) {
    StartAs(PlayerType::X);
    Deliver("UPDATE_BOARD:them:square:1:1");
    EXPECT_EQ(board->MarksText(), "....o....");
    EXPECT_TRUE(manager->myTurn);
    EXPECT_EQ(Text("txtFooter"), "Your move");
    EXPECT_EQ(NextSent(200ms), "(nothing)");  // drawing the opponent's mark sends nothing

    ClickCell(0, 0);
    EXPECT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:x:0:0");
    EXPECT_EQ(Text("txtFooter"), "Opponent move");
    Deliver("UPDATE_BOARD:me:x:0:0");  // the echo of the own move
    EXPECT_FALSE(manager->myTurn);

    // A stale move on an occupied cell is not drawn; the turn still passes.
    Deliver("UPDATE_BOARD:them:square:0:0");
    EXPECT_EQ(board->MarksText(), "x...o....");
    EXPECT_TRUE(manager->myTurn);
}

// Messages that must leave the device as it was, each with one line saying why.
struct IgnoredCase {
    const char* what;
    const char* message;
    bool fromStranger;
};

class TicTacIgnoredTest : public TicTacDeviceTest,
                          public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(TicTacIgnoredTest, ChangesNothing) {
    StartAs(PlayerType::X);
    Deliver("UPDATE_BOARD:them:square:1:1");  // now it is this player's turn
    ASSERT_TRUE(manager->myTurn);
    const int droppedBefore = log.CountContaining(" dropped: ");

    const IPEndPoint stranger{tictactest::kLoopback + 7, 45310};
    Deliver(GetParam().message, GetParam().fromStranger ? stranger : tictactest::kServer);

    EXPECT_EQ(log.CountContaining(" dropped: ") - droppedBefore, 1);
    EXPECT_EQ(board->MarksText(), "....o....");
    EXPECT_TRUE(manager->myTurn);
    EXPECT_TRUE(manager->inGame());
    EXPECT_FALSE(Shown("alertgameDialog"));
    EXPECT_TRUE(Shown("gameCanvas"));
}

INSTANTIATE_TEST_SUITE_P(
    Ignored, TicTacIgnoredTest,
    ::testing::Values(IgnoredCase{"moveFromAStranger", "UPDATE_BOARD:them:square:2:2", true},
                      IgnoredCase{"gameOverFromAStranger", "GAME_OVER:them", true},
                      IgnoredCase{"leaveFromAStranger", "USER_DISCONNECTED:them:false", true},
                      IgnoredCase{"hostLeftFromAStranger", "USER_DISCONNECTED:them:true", true},
                      IgnoredCase{"moveDuringThisTurn", "UPDATE_BOARD:them:square:2:2", false},
                      IgnoredCase{"moveWithoutItsColumn", "UPDATE_BOARD:them:square:2", false},
                      IgnoredCase{"moveOffTheBoard", "UPDATE_BOARD:them:square:2:3", false},
                      IgnoredCase{"moveWithATextRow", "UPDATE_BOARD:them:square:two:0", false},
                      IgnoredCase{"moveWithAnUnknownMark", "UPDATE_BOARD:them:circle:2:2", false},
                      IgnoredCase{"gameOverWithoutItsId", "GAME_OVER", false},
                      IgnoredCase{"leaveWithAFlagThatIsNoBoolean", "USER_DISCONNECTED:them:yes",
                                  false},
                      IgnoredCase{"leaveWithoutItsFlag", "USER_DISCONNECTED:them", false}),
    tictactest::NameFromWhat{});

TEST_F(TicTacDeviceTest, DeviceThatPlaysNoGameOnlyWatches) {
    // Joined third: the server records it but never answers, and relays the others' game.
    FindServer();
    manager->myId = "me";
    Deliver("UPDATE_BOARD:them:square:1:1");
    Deliver("GAME_OVER:them");
    Deliver("USER_DISCONNECTED:them:false");
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_FALSE(manager->myTurn);
    EXPECT_FALSE(Shown("alertgameDialog"));
    EXPECT_TRUE(Shown("HUDLobby"));
    EXPECT_EQ(log.CountContaining("this device plays no game"), 3);
}

TEST_F(TicTacDeviceTest, HostLeavingRestartsDiscoveryWithACleanBoardAsX) {
    StartAs(PlayerType::SQUARE);
    ClickCell(0, 0);
    ASSERT_EQ(NextSent(), "SERVER_UPDATE_BOARD:me:square:0:0");
    Deliver("UPDATE_BOARD:them:x:1:1");
    ASSERT_TRUE(manager->myTurn);

    Deliver("USER_DISCONNECTED:them:true");
    EXPECT_FALSE(manager->serverFound);
    EXPECT_TRUE(Shown("HUDLobby"));
    EXPECT_FALSE(Shown("alertgameDialog"));
    EXPECT_EQ(Text("txtHostLeft"), "The host left the game");
    EXPECT_EQ(Value("tictac.lastBoard"), "") << "a game cut short by the host is no last game";
    // Joining the next server second must find this device an X with an empty board.
    EXPECT_EQ(board->MarksText(), ".........");
    EXPECT_EQ(manager->GetPlayerType(), "x");
    EXPECT_FALSE(manager->myTurn);

    world.Frame(testsupport::kFrame);
    EXPECT_EQ(Text("txtSearchServerStatus"), "Please start the server ");
    // The search pings again once the step under way has waited its second.
    ASSERT_TRUE(testsupport::FrameUntil(world, [&] {
        const std::optional<tictactest::Delivery> sent = serverInbox.Next(0ms);
        return sent && sent->text == "PING:ping!!!!:tictac";
    }));
    // The next server is whichever answers first now.
    const IPEndPoint next{tictactest::kLoopback + 9, 3310};
    Deliver("PONG:pong!!!", next);
    EXPECT_EQ(manager->serverEndPoint(), next);
    EXPECT_EQ(Text("txtHostLeft"), "The host left the game") << "until a new game starts";
    Deliver("START_GAME:starting game for 2 players connected!", next);
    EXPECT_EQ(Text("txtHostLeft"), "");
}

TEST_F(TicTacDeviceTest, QuitSendsTheLeaveMessageWithTheHostFlag) {
    StartAs(PlayerType::X);
    world.EndAll();
    EXPECT_EQ(NextSent(), "disconnect:me:false");
    EXPECT_EQ(log.CountContaining("Application ending after "), 1);
    EXPECT_EQ(log.Count("emit disconnect"), 1);
}

TEST_F(TicTacDeviceTest, DeviceThatOnlySearchedLeavesWithAnEmptyId) {
    FindServer();
    world.EndAll();
    EXPECT_EQ(NextSent(), "disconnect::false");
}

// Without a network the client half never opens and the screens say why.
class TicTacWithoutNetworkTest : public TicTacDeviceTest {
  protected:
    TicTacWithoutNetworkTest() : TicTacDeviceTest("no-such-interface") {}
};

TEST_F(TicTacWithoutNetworkTest, AsksForAHotspot) {
    world.Frame(testsupport::kFrame);
    EXPECT_TRUE(Endpoint().noNetwork);
    EXPECT_EQ(Text("txtSearchServerStatus"), "Please Connect to Wifi Hotspot ");
    EXPECT_TRUE(Shown("loadingImg"));
    EXPECT_EQ(Endpoint().udpSocketState, UDPSocketState::DISCONNECTED);

    // The spinner leaves the lobby's buttons pressable, so they can say what is missing.
    testsupport::ClickAt(world, "btnJoin");
    EXPECT_EQ(Text("alertDialogText"), "Please Connect to Wifi Hotspot");

    screens->CloseAlertDialog();
    testsupport::ClickAt(world, "btnCreateServer");
    EXPECT_EQ(Text("alertDialogText"), "PLEASE CONNECT TO A WIFI NETWORK");
}

}  // namespace
