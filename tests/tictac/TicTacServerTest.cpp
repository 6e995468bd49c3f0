// The tic-tac-toe server on its own, fed with events as the server half makes them and watched
// through the datagrams it sends. Devices are 127.0.0.k on one wire socket, so the order of
// every walk over the records is visible.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TicTacTestSupport.h"
#include "UDPComponent.h"
#include "World.h"
#include "log/Log.h"
#include "tictac/TicTacToeServer.h"

namespace {

using tictactest::Delivery;
using tictactest::FromDevice;
using TicTacToeServerModule::TicTacToeServer;
using namespace std::chrono_literals;

// Devices on the wire. A, B play; C joins third and watches; D is a device that never joined.
constexpr int kA = 1, kB = 2, kC = 3, kD = 4;

class TicTacServerTest : public ::testing::Test {
  protected:
    TicTacServerTest() {
        engine::Log::SetQuiet(true);
        world.BeginBuild();
        engine::GameObject& network = world.CreateObject("TicTacNetwork");
        server = &network.AddComponent<TicTacToeServer>();
        udp = &network.AddComponent<UDPComponent>();
        udp->serverPort = 0;  // the system chooses
        world.EndBuild();
        server->CreateServer();
    }
    ~TicTacServerTest() override { engine::Log::SetQuiet(false); }

    IPEndPoint At(int device) const { return wire.Device(device); }
    static std::string Id(int device) { return "player" + std::to_string(device); }

    void Join(int device) {
        server->OnReceiveJoinGame(FromDevice("JOIN_GAME:" + Id(device), At(device)));
    }
    void Move(int device, const std::string& cell = "square:1:2") {
        server->OnReceiveUpdateBoard(
            FromDevice("SERVER_UPDATE_BOARD:" + Id(device) + ":" + cell, At(device)));
    }

    /// The next datagram must go to `device` and read `text`.
    void ExpectNext(int device, const std::string& text) {
        const std::optional<Delivery> next = wire.Next();
        ASSERT_TRUE(next) << "nothing arrived; expected " << text << " to device " << device;
        EXPECT_EQ(next->to, At(device).address) << next->text;
        EXPECT_EQ(next->text, text);
    }
    /// The same text to each device, in this order.
    void ExpectToEach(const std::vector<int>& devices, const std::string& text) {
        for (int device : devices) ExpectNext(device, text);
    }

    /// A and B play, C watches; the wire has seen the join answers.
    void StartGameWithWatcher() {
        Join(kA);
        ExpectNext(kA, "JOIN_SUCCESS:player joined!");
        Join(kB);
        ExpectToEach({kA, kB}, "START_GAME:starting game for 2 players connected!");
        Join(kC);
        ASSERT_EQ(server->connectedClients.size(), 3u);
    }

    std::vector<std::string> RecordIds() const {
        std::vector<std::string> ids;
        for (const auto& client : server->connectedClients) ids.push_back(client.id);
        return ids;
    }

    tictactest::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    tictactest::Wire wire;
    TicTacToeServer* server = nullptr;
    UDPComponent* udp = nullptr;
};

TEST_F(TicTacServerTest, JoinSequencePairsTheFirstTwoAndRecordsLaterJoinersSilently) {
    ASSERT_TRUE(udp->serverRunning);
    Join(kA);
    ExpectNext(kA, "JOIN_SUCCESS:player joined!");
    Join(kA);  // the join button pressed again
    EXPECT_EQ(server->connectedClients.size(), 1u);

    // START_GAME to both, the first joiner first; the second never hears JOIN_SUCCESS.
    Join(kB);
    ExpectToEach({kA, kB}, "START_GAME:starting game for 2 players connected!");

    Join(kC);
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{Id(kA), Id(kB), Id(kC)}));
    EXPECT_EQ(server->onlinePlayers, 3);
    EXPECT_EQ(log.Count("[INFO] Total players: 3"), 1);
    EXPECT_EQ(server->connectedClients[2].remoteEP, At(kC));

    // Nothing went out for the repeated join or the third join: the next datagram on the wire
    // is the relay of a move, which the watcher also receives.
    Move(kA);
    ExpectToEach({kA, kB, kC}, "UPDATE_BOARD:" + Id(kA) + ":square:1:2");
}

TEST_F(TicTacServerTest, PingIsAnsweredToItsSenderUnlessItIsAnotherGames) {
    server->OnReceivePing(FromDevice("PING:ping!!!!", At(kD)));
    ExpectNext(kD, "PONG:pong!!!:tictac");
    server->OnReceivePing(FromDevice("PING:ping!!!!:cubes", At(kC)));
    server->OnReceivePing(FromDevice("PING:ping!!!!:tictac", At(kB)));
    ExpectNext(kB, "PONG:pong!!!:tictac");
    EXPECT_EQ(log.Count("[INFO] PONG message sended to connected player"), 2);
    EXPECT_EQ(server->droppedCount(), 1);
}

TEST_F(TicTacServerTest, JoinToAnotherGameIsNotRecorded) {
    server->OnReceiveJoinGame(FromDevice("JOIN_GAME:" + Id(kA) + ":cubes", At(kA)));
    EXPECT_TRUE(server->connectedClients.empty());
    server->OnReceiveJoinGame(FromDevice("JOIN_GAME:" + Id(kA) + ":tictac", At(kA)));
    ExpectNext(kA, "JOIN_SUCCESS:player joined!");
}

TEST_F(TicTacServerTest, GameOverIsRelayedToEveryRecordAndEmptiesTheTable) {
    StartGameWithWatcher();
    Move(kB, "x:0:0");
    ExpectToEach({kA, kB, kC}, "UPDATE_BOARD:" + Id(kB) + ":x:0:0");

    server->OnReceiveGameOver(FromDevice("SERVER_GAME_OVER:" + Id(kB), At(kB)));
    ExpectToEach({kA, kB, kC}, "GAME_OVER:" + Id(kB));
    EXPECT_TRUE(server->connectedClients.empty());
    EXPECT_EQ(log.Count("send game over"), 3);

    // A new game: the first to join again hears JOIN_SUCCESS, whoever it is.
    Join(kB);
    ExpectNext(kB, "JOIN_SUCCESS:player joined!");
    EXPECT_EQ(server->onlinePlayers, 1);
}

struct OutcomeCase {
    const char* what;
    std::string request;  // after the mover's id
    std::string relayed;  // after the mover's id
};

class TicTacGameOverOutcomeTest : public TicTacServerTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TicTacGameOverOutcomeTest, OnlyTheDrawOutcomeTravelsOn) {
    Join(kA);
    ExpectNext(kA, "JOIN_SUCCESS:player joined!");
    Join(kB);
    ExpectToEach({kA, kB}, "START_GAME:starting game for 2 players connected!");
    server->OnReceiveGameOver(
        FromDevice("SERVER_GAME_OVER:" + Id(kA) + GetParam().request, At(kA)));
    ExpectToEach({kA, kB}, "GAME_OVER:" + Id(kA) + GetParam().relayed);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TicTacGameOverOutcomeTest,
    ::testing::Values(OutcomeCase{"a win", "", ""}, OutcomeCase{"a draw", ":draw", ":draw"},
                      OutcomeCase{"an unknown outcome", ":win", ""},
                      OutcomeCase{"an outcome with more fields", ":draw:extra", ":draw"}),
    tictactest::NameFromWhat{});

// Datagrams that must change nothing: no datagram, no change to the table, one log line.
struct DropCase {
    const char* what;
    const char* callback;  // which handler gets it
    std::string text;
    int from;
};

class TicTacServerDropTest : public TicTacServerTest,
                             public ::testing::WithParamInterface<DropCase> {
  protected:
    void Feed(const DropCase& c) {
        const UDPEvent event = FromDevice(c.text, At(c.from));
        const std::string callback = c.callback;
        if (callback == "join") server->OnReceiveJoinGame(event);
        if (callback == "update") server->OnReceiveUpdateBoard(event);
        if (callback == "over") server->OnReceiveGameOver(event);
        if (callback == "leave") server->OnReceiveDisconnect(event);
    }
};

TEST_P(TicTacServerDropTest, ChangesNothingAndSaysSoOnce) {
    StartGameWithWatcher();
    const std::vector<std::string> before = RecordIds();
    const int droppedBefore = log.CountContaining(" dropped: ");

    Feed(GetParam());

    EXPECT_EQ(RecordIds(), before);
    EXPECT_EQ(log.CountContaining(" dropped: ") - droppedBefore, 1);
    EXPECT_EQ(server->droppedCount(), 1);
    // Nothing was sent: the next datagram is the relay of a real move.
    Move(kA);
    ExpectToEach({kA, kB, kC}, "UPDATE_BOARD:" + Id(kA) + ":square:1:2");
}

std::string Named(int device) {
    return "player" + std::to_string(device);
}

INSTANTIATE_TEST_SUITE_P(
    Dropped, TicTacServerDropTest,
    ::testing::Values(
        DropCase{"move naming no record", "update", "SERVER_UPDATE_BOARD:nobody:x:0:0", kD},
        DropCase{"move naming A from B", "update",
                 "SERVER_UPDATE_BOARD:" + Named(kA) + ":square:0:0", kB},
        DropCase{"move naming A from a stranger", "update",
                 "SERVER_UPDATE_BOARD:" + Named(kA) + ":square:0:0", kD},
        DropCase{"move of the watcher", "update", "SERVER_UPDATE_BOARD:" + Named(kC) + ":x:0:0",
                 kC},
        DropCase{"move with three fields", "update", "SERVER_UPDATE_BOARD:" + Named(kA) + ":x:0",
                 kA},
        DropCase{"move off the board", "update", "SERVER_UPDATE_BOARD:" + Named(kA) + ":x:3:0", kA},
        DropCase{"move with a negative column", "update",
                 "SERVER_UPDATE_BOARD:" + Named(kA) + ":x:0:-1", kA},
        DropCase{"move with a row that is no integer", "update",
                 "SERVER_UPDATE_BOARD:" + Named(kA) + ":x:1.0:0", kA},
        DropCase{"move with an unknown mark", "update",
                 "SERVER_UPDATE_BOARD:" + Named(kA) + ":o:1:1", kA},
        DropCase{"game over naming no record", "over", "SERVER_GAME_OVER:nobody", kD},
        DropCase{"game over naming A from a stranger", "over", "SERVER_GAME_OVER:" + Named(kA), kD},
        DropCase{"game over of the watcher", "over", "SERVER_GAME_OVER:" + Named(kC), kC},
        DropCase{"game over without its id", "over", "SERVER_GAME_OVER", kA},
        DropCase{"leave of a device that only searched", "leave", "disconnect::false", kD},
        DropCase{"leave naming A from the watcher", "leave", "disconnect:" + Named(kA) + ":true",
                 kC},
        DropCase{"leave naming A from a stranger", "leave", "disconnect:" + Named(kA) + ":false",
                 kD},
        DropCase{"leave without its host flag", "leave", "disconnect:" + Named(kA), kA},
        DropCase{"join without an id field", "join", "JOIN_GAME", kD},
        DropCase{"join with an empty id", "join", "JOIN_GAME:", kD}),
    tictactest::NameFromWhat{});

// Leaves count only from the leaver's own record. A player's leave ends the game for every
// record with the server's own host flag, whatever the leaver claims; a watcher's takes only
// its own record.
struct LeaveCase {
    const char* what;
    int leaver;
    std::string claimedFlag;
    std::optional<std::string> relayedFlag;  // nullopt: nothing is sent
    std::vector<std::string> recordsAfter;
};

class TicTacServerLeaveTest : public TicTacServerTest,
                              public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TicTacServerLeaveTest, CarriesTheServersOwnHostFlag) {
    // Device A is this very device: its address is local and its port the client port.
    udp->clientPort = At(kA).port;
    StartGameWithWatcher();
    const LeaveCase& c = GetParam();
    server->OnReceiveDisconnect(
        FromDevice("disconnect:" + Id(c.leaver) + ":" + c.claimedFlag, At(c.leaver)));
    if (c.relayedFlag)
        ExpectToEach({kA, kB, kC}, "USER_DISCONNECTED:" + Id(c.leaver) + ":" + *c.relayedFlag);
    EXPECT_EQ(wire.Next(100ms), std::nullopt);
    EXPECT_EQ(RecordIds(), c.recordsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, TicTacServerLeaveTest,
    ::testing::Values(LeaveCase{"player forging the host flag", kB, "true", "false", {}},
                      LeaveCase{"the hosts own player", kA, "false", "true", {}},
                      LeaveCase{"watcher", kC, "true", std::nullopt, {"player1", "player2"}}),
    tictactest::NameFromWhat{});

TEST_F(TicTacServerTest, PlayerLeavingEndsTheGameForBoth) {
    Join(kA);
    ExpectNext(kA, "JOIN_SUCCESS:player joined!");
    Join(kB);
    ExpectToEach({kA, kB}, "START_GAME:starting game for 2 players connected!");
    server->OnReceiveDisconnect(FromDevice("disconnect:" + Id(kB) + ":false", At(kB)));
    ExpectToEach({kA, kB}, "USER_DISCONNECTED:" + Id(kB) + ":false");
    EXPECT_TRUE(server->connectedClients.empty());

    // A second copy of the same leave finds no record to come from.
    server->OnReceiveDisconnect(FromDevice("disconnect:" + Id(kB) + ":false", At(kB)));
    EXPECT_EQ(server->droppedCount(), 1);
}

TEST_F(TicTacServerTest, HostQuittingTellsThePlayersItself) {
    Join(kA);
    ExpectNext(kA, "JOIN_SUCCESS:player joined!");
    Join(kB);
    ExpectToEach({kA, kB}, "START_GAME:starting game for 2 players connected!");
    // The host's own leave message would never be dispatched: the program ends first.
    world.EndAll();
    ExpectToEach({kA, kB}, "USER_DISCONNECTED::true");
}

TEST_F(TicTacServerTest, SecondServerObjectRemovesItself) {
    engine::GameObject& other = world.CreateObject("OtherNetwork");
    other.AddComponent<UDPComponent>();
    // Outside a frame the duplicate's object is gone as soon as it has removed itself, so the
    // reference AddComponent returns is not touched.
    other.AddComponent<TicTacToeServer>();
    EXPECT_EQ(world.Find("OtherNetwork"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<TicTacToeServer>().size(), 1u);
    EXPECT_EQ(TicTacToeServer::instance.get(), server);
}

}  // namespace
