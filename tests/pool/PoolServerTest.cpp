// The pool server on its own, fed with events as the server half makes them and watched through
// the datagrams it sends. Devices are 127.0.0.k on one wire socket; device 1 is this very device
// (its address is local and its port the client port), so its record is the host's own player.
// After each step a PING from a stranger marks the end of what the step sent.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "LogSummer.h"
#include "Loopback.h"
#include "RepeatedSends.h"
#include "SentToDevices.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "Wire.h"
#include "World.h"
#include "log/Log.h"
#include "pool/PocketedCounters.h"
#include "pool/PoolServer.h"

namespace {

using PoolServerModule::PoolServer;

// H is the host's own player, R the player on the other device, W joins third and watches, S is
// a stranger that never joined.
constexpr int kH = 1, kR = 2, kW = 3, kS = 4;

std::string Id(int device) {
    return "player" + std::to_string(device);
}

using testsupport::NameFromWhat;
using testsupport::Sent;
using testsupport::ToEach;
using testsupport::Underscored;
using testsupport::operator+;

class PoolServerTest : public ::testing::Test {
  protected:
    PoolServerTest() {
        engine::Log::SetQuiet(true);
        LogSummer::Reset();
        world.BeginBuild();
        engine::GameObject& object = world.CreateObject("PoolNetwork");
        udp = &object.AddComponent<UDPComponent>();
        server = &object.AddComponent<PoolServer>();
        udp->serverPort = 0;  // the system chooses
        world.EndBuild();
        server->CreateServer();
        udp->clientPort = wire.Device(kH).port;
    }
    ~PoolServerTest() override { engine::Log::SetQuiet(false); }

    void Feed(const std::string& text, int from) {
        using Handler = void (PoolServer::*)(const UDPEvent&);
        static const std::map<std::string, Handler, std::less<>> handlers = {
            {"PING", &PoolServer::OnReceivePing},
            {"JOIN_GAME", &PoolServer::OnReceiveJoinGame},
            {"UPDATE_CHANGE_TURN", &PoolServer::OnReceiveChangeTurn},
            {"SEND_POS_AND_ROT", &PoolServer::OnReceiveCuePosAndRot},
            {"SEND_BALL_POS", &PoolServer::OnReceiveBallPos},
            {"SEND_CUE_FORCE", &PoolServer::OnReceiveCueForce},
            {"DESTROY_BALL", &PoolServer::OnReceiveDestroyBall},
            {"UPDATE_GAME_OVER", &PoolServer::OnReceiveGameOver},
            {"disconnect", &PoolServer::OnReceiveDisconnect},
        };
        const IPEndPoint sender = wire.Device(from);
        UDPEvent event;
        event.AssignMessage(text, sender, sender);
        (server->*handlers.at(event.name))(event);
    }

    /// What the steps since the last call sent, up to the answer to a stranger's PING.
    Sent Taken() {
        Feed("PING:ping!!!!:pool", kS);
        Sent sent;
        while (const std::optional<testsupport::Delivery> next = wire.Next()) {
            const int device = static_cast<int>(next->to - testsupport::kLoopbackNet);
            if (device == kS && next->text == "PONG:pong!!!:pool") return sent;
            sent.emplace_back(device, next->text);
        }
        ADD_FAILURE() << "the marker's PONG never came";
        return sent;
    }

    void Join(int device) { Feed("JOIN_GAME:" + Id(device) + ":pool", device); }
    /// `first` and `second` seated (first plays solids and breaks), W watching.
    void StartGame(int first = kH, int second = kR) {
        Join(first);
        Join(second);
        Join(kW);
        ASSERT_EQ(Taken(),
                  ToEach({first}, "JOIN_SUCCESS:player joined!") +
                      ToEach({first, second}, "START_GAME:starting game for 2 players connected!"));
    }
    void Pocket(int ball) { Feed("DESTROY_BALL:" + Id(kH) + ":" + std::to_string(ball), kH); }
    void Settle() { Feed("UPDATE_CHANGE_TURN:" + Id(kH), kH); }
    /// Settles a shot in which nothing fell: the turn passes.
    void PassTurn() {
        Settle();
        Taken();
    }
    std::vector<std::string> RecordIds() const {
        std::vector<std::string> ids;
        for (const auto& client : server->connectedClients) ids.push_back(client.id);
        return ids;
    }
    std::string ChangeTurnTo(int device) const { return "CHANGE_TURN:" + Id(device); }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    testsupport::Wire wire;
    UDPComponent* udp = nullptr;
    PoolServer* server = nullptr;
};

TEST_F(PoolServerTest, JoinsSeatTheFirstTwoWhicheverDeviceHosts) {
    for (const bool hostFirst : {true, false}) {
        SCOPED_TRACE(hostFirst ? "the host joins first" : "the host joins second");
        const int first = hostFirst ? kH : kR;
        const int second = hostFirst ? kR : kH;
        Join(first);
        Join(first);  // the play control pressed again
        EXPECT_EQ(Taken(), ToEach({first}, "JOIN_SUCCESS:player joined!"));
        Join(second);
        Join(kW);
        Join(kW);
        EXPECT_EQ(Taken(),
                  ToEach({first, second}, "START_GAME:starting game for 2 players connected!"));
        EXPECT_EQ(RecordIds(), (std::vector<std::string>{Id(first), Id(second), Id(kW)}));
        EXPECT_EQ(server->FindClient(Id(first))->type, "solid");
        EXPECT_EQ(server->FindClient(Id(second))->type, "stripe");
        EXPECT_EQ(server->FindClient(Id(kW))->type, "");
        EXPECT_EQ(server->playerOne, Id(first));
        EXPECT_EQ(server->playerTwo, Id(second));
        EXPECT_EQ(server->currentPlayer, Id(first));
        // The watcher hears every later message; the first shot was the first player's.
        Settle();
        EXPECT_EQ(Taken(), ToEach({first, second, kW}, ChangeTurnTo(second)));
        // A concession ends this game, and the next pass starts from an empty table.
        Feed("UPDATE_GAME_OVER:" + Id(first), first);
        EXPECT_EQ(Taken(), ToEach({first, second, kW}, "GAME_OVER:stripe"));
        EXPECT_TRUE(server->connectedClients.empty());
        EXPECT_FALSE(server->gameRunning());
    }
}

TEST_F(PoolServerTest, PingAndJoinAreAnsweredOnlyForPool) {
    Feed("PING:ping!!!!:cubes", kS);
    Feed("JOIN_GAME:" + Id(kR) + ":tictac", kR);
    Feed("PING:ping!!!!", kR);
    EXPECT_EQ(Taken(), ToEach({kR}, "PONG:pong!!!:pool"));
    EXPECT_TRUE(server->connectedClients.empty());
    EXPECT_EQ(server->droppedCount(), 2);
}

// The turn rule: the first ball that falls in a shot decides. Each case runs for a solid and for
// a stripe shooter; balls are named by whose group they are.
struct TurnCase {
    const char* what;
    std::vector<bool> ownBalls;  // in the order they fall: the shooter's group or the other's
    bool keeps;
};

class PoolTurnTest : public PoolServerTest,
                     public ::testing::WithParamInterface<std::tuple<TurnCase, bool>> {};

TEST_P(PoolTurnTest, FirstBallOfTheShotDecides) {
    const auto& [c, stripeShoots] = GetParam();
    StartGame();
    if (stripeShoots) PassTurn();
    const int shooter = stripeShoots ? kR : kH;
    const int other = stripeShoots ? kH : kR;
    int nextSolid = 1, nextStripe = 9, solids = 0, stripes = 0;
    Sent expected;
    for (const bool own : c.ownBalls) {
        const bool solid = own != stripeShoots;
        const int ball = solid ? nextSolid++ : nextStripe++;
        ++(solid ? solids : stripes);
        Pocket(ball);
        expected = expected +
                   ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:" + std::to_string(ball) + ":" +
                                            std::to_string(solids) + ":" + std::to_string(stripes));
    }
    Settle();
    expected = expected + ToEach({kH, kR, kW}, ChangeTurnTo(c.keeps ? shooter : other));
    EXPECT_EQ(Taken(), expected);
    EXPECT_TRUE(server->ballsPocketed.empty());
}

struct TurnCaseName {
    std::string operator()(const ::testing::TestParamInfo<std::tuple<TurnCase, bool>>& info) const {
        return Underscored(std::get<0>(info.param).what) +
               (std::get<1>(info.param) ? "_stripe_shoots" : "_solid_shoots");
    }
};

INSTANTIATE_TEST_SUITE_P(
    Shots, PoolTurnTest,
    ::testing::Combine(
        ::testing::Values(TurnCase{"no ball", {}, false}, TurnCase{"own ball", {true}, true},
                          TurnCase{"own first then the others", {true, false}, true},
                          TurnCase{"the others first then own", {false, true}, false},
                          TurnCase{"the others only", {false, false}, false}),
        ::testing::Bool()),
    TurnCaseName{});

TEST_F(PoolServerTest, CueBallAloneCountsAsNoBall) {
    StartGame();
    Pocket(0);  // never reported by a host; one that is changes nothing
    Settle();
    EXPECT_EQ(Taken(), ToEach({kH, kR, kW}, ChangeTurnTo(kR)));
    EXPECT_EQ(server->droppedCount(), 1);
}

TEST_F(PoolServerTest, ScoresCountEachGroupForEveryRecordAndTheGameFlowsCounters) {
    Pool::PocketedCounters flow;
    server->sharedCounters = [&flow] { return &flow; };
    flow.pocketedSolidBalls = 5;  // what a game left behind
    StartGame();
    EXPECT_EQ(flow.pocketedSolidBalls, 0) << "every game starts from zero";
    for (int ball : {1, 9, 2}) Pocket(ball);
    EXPECT_EQ(Taken(), ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:1:1:0") +
                           ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:9:1:1") +
                           ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:2:2:1"));
    EXPECT_EQ(flow.pocketedSolidBalls, 2);
    EXPECT_EQ(flow.pocketedStripeBalls, 1);
    EXPECT_EQ(server->FindClient(Id(kH))->score, 2);
    EXPECT_EQ(server->FindClient(Id(kR))->score, 1);
    EXPECT_EQ(server->FindClient(Id(kW))->score, 0);
    // A ball counts once per game.
    Pocket(2);
    EXPECT_EQ(Taken(), Sent{});
    EXPECT_EQ(flow.pocketedSolidBalls, 2);
    // Every end empties them, a concession too.
    Feed("UPDATE_GAME_OVER:" + Id(kR), kR);
    EXPECT_EQ(Taken(), ToEach({kH, kR, kW}, "GAME_OVER:solid"));
    EXPECT_EQ(flow.pocketedSolidBalls + flow.pocketedStripeBalls, 0);
}

// The black, judged by the shooter's group whichever device reports it and whichever device
// hosts: all seven of the shooter's own down wins, fewer lose to the other group.
struct BlackCase {
    const char* what;
    bool hostFirst;     // the host's player plays solids
    bool stripeShoots;  // the stripe player pockets the black
    int ownDown;        // the shooter's balls down before the black (in earlier shots)
    int otherDown;      // the other group's balls down before it
    const char* winner;
};

class PoolBlackTest : public PoolServerTest, public ::testing::WithParamInterface<BlackCase> {};

TEST_P(PoolBlackTest, ShootersGroupDecidesTheWinnerAndTheNextGameStartsClean) {
    const BlackCase& c = GetParam();
    const int solidPlayer = c.hostFirst ? kH : kR;
    const int stripePlayer = c.hostFirst ? kR : kH;
    StartGame(solidPlayer, stripePlayer);
    const int firstOwn = c.stripeShoots ? 9 : 1;
    const int firstOther = c.stripeShoots ? 1 : 9;
    // The other group's balls fall in its own shots first, then the shooter's own.
    if (!c.stripeShoots) PassTurn();
    for (int i = 0; i < c.otherDown; ++i) Pocket(firstOther + i);
    if (c.otherDown > 0) Settle();  // the other keeps its shot, then gives it up with a miss
    PassTurn();
    for (int i = 0; i < c.ownDown; ++i) Pocket(firstOwn + i);
    Taken();
    ASSERT_EQ(server->currentPlayer, Id(c.stripeShoots ? stripePlayer : solidPlayer));

    Pocket(8);
    EXPECT_EQ(Taken(),
              ToEach({solidPlayer, stripePlayer, kW}, std::string("GAME_OVER:") + c.winner))
        << "the black is never announced as a pocketed ball";
    EXPECT_TRUE(server->connectedClients.empty());
    EXPECT_TRUE(server->ballsPocketed.empty());
    EXPECT_EQ(server->counters().pocketedSolidBalls + server->counters().pocketedStripeBalls, 0);

    // The ended game's shot still settles on the host: it reaches nobody and decides nothing.
    Settle();
    EXPECT_EQ(Taken(), Sent{});

    // The next game: whoever joins first plays solids, with a clean shot table and counters,
    // and the balls of the last game count again.
    Join(kR);
    Join(kH);
    Taken();
    Pocket(firstOwn);
    Settle();
    const bool solid = firstOwn < 8;
    EXPECT_EQ(Taken(), ToEach({kR, kH}, std::string("UPDATE_DESTROY_BALL:") +
                                            std::to_string(firstOwn) + (solid ? ":1:0" : ":0:1")) +
                           ToEach({kR, kH}, ChangeTurnTo(solid ? kR : kH)));
}

INSTANTIATE_TEST_SUITE_P(
    Blacks, PoolBlackTest,
    ::testing::Values(BlackCase{"host solid clears and sinks it", true, false, 7, 0, "solid"},
                      BlackCase{"host solid sinks it early", true, false, 3, 0, "stripe"},
                      BlackCase{"remote stripe clears and sinks it", true, true, 7, 2, "stripe"},
                      BlackCase{"remote stripe sinks it on the break", true, true, 0, 0, "solid"},
                      BlackCase{"remote stripe sinks it early with solids all down", true, true, 2,
                                7, "solid"},
                      BlackCase{"remote solid clears and sinks it", false, false, 7, 0, "solid"},
                      BlackCase{"remote solid sinks it early", false, false, 6, 1, "stripe"},
                      BlackCase{"host stripe clears and sinks it", false, true, 7, 0, "stripe"},
                      BlackCase{"host stripe sinks it early", false, true, 1, 0, "solid"}),
    NameFromWhat{});

// Who may send what. H and R play, R has the shot (so the host's player and the shooter
// differ), W watches; S is another endpoint. Every message is sent by every role: it acts as the
// row says, or it is dropped with one line and changes nothing.
enum class Role { HostPlayer, Shooter, Watcher, ForgedHost, ForgedShooter, Unknown, ThisDevice };

struct RoleSender {
    int device;
    std::string id;
};

RoleSender SenderOf(Role role) {
    switch (role) {
        case Role::HostPlayer:
            return {kH, Id(kH)};
        case Role::Shooter:
            return {kR, Id(kR)};
        case Role::Watcher:
            return {kW, Id(kW)};
        case Role::ForgedHost:
            return {kS, Id(kH)};
        case Role::ForgedShooter:
            return {kS, Id(kR)};
        case Role::Unknown:
            return {kS, "nobody"};
        case Role::ThisDevice:
            break;
    }
    return {kH, "nobody"};  // this device's own client, with an id that has no record
}

const char* NameOf(Role role) {
    constexpr const char* names[] = {"host_player",    "shooter", "watcher",    "forged_host",
                                     "forged_shooter", "unknown", "this_device"};
    return names[static_cast<int>(role)];
}

struct Outcome {
    Sent sent;
    std::vector<std::string> recordsAfter;
};

struct SenderRow {
    const char* what;
    std::function<std::string(const std::string& id)> text;
    std::map<Role, Outcome> acts;  // every other role is dropped
};

const std::vector<std::string> kAllRecords = {Id(kH), Id(kR), Id(kW)};

std::vector<SenderRow> SenderRows() {
    return {
        {"ball_position",
         [](const std::string& id) { return "SEND_BALL_POS:" + id + ":3:1,5:-2.25:0:0:0:1"; },
         {{Role::HostPlayer,
           {ToEach({kR, kW}, "UPDATE_BALL_POS:3:1,5:-2.25:0:0:0:1"), kAllRecords}}}},
        {"pocketed_ball",
         [](const std::string& id) { return "DESTROY_BALL:" + id + ":3"; },
         {{Role::HostPlayer, {ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:3:1:0"), kAllRecords}}}},
        {"settled_shot",
         [](const std::string& id) { return "UPDATE_CHANGE_TURN:" + id; },
         {{Role::HostPlayer, {ToEach({kH, kR, kW}, "CHANGE_TURN:" + Id(kH)), kAllRecords}}}},
        {"cue",
         [](const std::string& id) { return "SEND_POS_AND_ROT:" + id + ":1,5:-2:0:0,7:0:0,7"; },
         {{Role::Shooter,
           {ToEach({kH, kW}, "UPDATE_CUE_POS_AND_ROT:1,5:-2:0:0,7:0:0,7"), kAllRecords}}}},
        {"force",
         [](const std::string& id) { return "SEND_CUE_FORCE:" + id + ":62,5"; },
         {{Role::Shooter, {ToEach({kH, kW}, "UPDATE_CUE_FORCE:62,5"), kAllRecords}}}},
        {"concession",
         [](const std::string& id) { return "UPDATE_GAME_OVER:" + id; },
         {{Role::HostPlayer, {ToEach({kH, kR, kW}, "GAME_OVER:stripe"), {}}},
          {Role::Shooter, {ToEach({kH, kR, kW}, "GAME_OVER:solid"), {}}}}},
        {"leave",
         [](const std::string& id) { return "disconnect:" + id + ":false"; },
         {{Role::HostPlayer, {ToEach({kH, kR, kW}, "USER_DISCONNECTED:" + Id(kH) + ":true"), {}}},
          {Role::ThisDevice, {ToEach({kH, kR, kW}, "USER_DISCONNECTED:" + Id(kH) + ":true"), {}}},
          {Role::Shooter, {ToEach({kH, kR, kW}, "USER_DISCONNECTED:" + Id(kR) + ":false"), {}}},
          {Role::Watcher, {{}, {Id(kH), Id(kR)}}}}},
    };
}

TEST_F(PoolServerTest, EachMessageActsOnlyFromTheSenderItsRightsComeFrom) {
    for (const SenderRow& row : SenderRows()) {
        for (const Role role : {Role::HostPlayer, Role::Shooter, Role::Watcher, Role::ForgedHost,
                                Role::ForgedShooter, Role::Unknown, Role::ThisDevice}) {
            SCOPED_TRACE(std::string(row.what) + " from " + NameOf(role));
            StartGame();
            PassTurn();
            ASSERT_EQ(server->currentPlayer, Id(kR));
            log.Clear();
            LogSummer::Reset();  // each row's line is written, not summed with the last row's
            const int droppedBefore = server->droppedCount();
            const RoleSender sender = SenderOf(role);
            Feed(row.text(sender.id), sender.device);
            const auto outcome = row.acts.find(role);
            if (outcome != row.acts.end()) {
                EXPECT_EQ(Taken(), outcome->second.sent);
                EXPECT_EQ(RecordIds(), outcome->second.recordsAfter);
                EXPECT_EQ(server->droppedCount(), droppedBefore);
            } else {
                EXPECT_EQ(Taken(), Sent{});
                EXPECT_EQ(RecordIds(), kAllRecords);
                EXPECT_EQ(server->droppedCount(), droppedBefore + 1);
                EXPECT_EQ(log.CountContaining(" dropped: "), 1);
                EXPECT_EQ(server->currentPlayer, Id(kR));
            }
            // The next row starts from an empty table.
            server->connectedClients.clear();
        }
    }
}

TEST_F(PoolServerTest, BadBallNumbersChangeNothingAndTheNextDecisionStillWorks) {
    StartGame();
    for (const char* bad : {"abc", "", "0", "16", "-1", "+3", " 3", "3.0", "3;4", "1e1"}) {
        SCOPED_TRACE(std::string("DESTROY_BALL \"") + bad + "\"");
        Feed("DESTROY_BALL:" + Id(kH) + ":" + bad, kH);
        EXPECT_EQ(Taken(), Sent{});
        EXPECT_TRUE(server->ballsPocketed.empty());
    }
    EXPECT_EQ(server->droppedCount(), 10);
    // The host's player shoots solids: its own ball keeps the turn.
    Pocket(3);
    Settle();
    EXPECT_EQ(Taken(), ToEach({kH, kR, kW}, "UPDATE_DESTROY_BALL:3:1:0") +
                           ToEach({kH, kR, kW}, ChangeTurnTo(kH)));
}

// Relays carry only numbers a receiver can use, exactly as they came.
struct RelayCase {
    const char* what;
    std::string text;  // from the shooter R, or from the host's player for ball positions
    std::optional<std::string> relayed;  // to H (or R) and W; nullopt: dropped
};

class PoolRelayTest : public PoolServerTest, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(PoolRelayTest, RelaysOnlyFiniteNumbersAndTheTextUnchanged) {
    const RelayCase& c = GetParam();
    StartGame();
    PassTurn();
    const bool fromHost = c.text.starts_with("SEND_BALL_POS");
    Feed(c.text, fromHost ? kH : kR);
    if (c.relayed) {
        EXPECT_EQ(Taken(), ToEach({fromHost ? kR : kH, kW}, *c.relayed));
    } else {
        EXPECT_EQ(Taken(), Sent{});
        EXPECT_EQ(server->droppedCount(), 1);
    }
}

const std::string kR2 = Id(kR);
const std::string kH1 = Id(kH);

INSTANTIATE_TEST_SUITE_P(
    Numbers, PoolRelayTest,
    ::testing::Values(
        RelayCase{"force", "SEND_CUE_FORCE:" + kR2 + ":62.5", "UPDATE_CUE_FORCE:62.5"},
        RelayCase{"force with a decimal comma", "SEND_CUE_FORCE:" + kR2 + ":0,5",
                  "UPDATE_CUE_FORCE:0,5"},
        RelayCase{"force at the ends", "SEND_CUE_FORCE:" + kR2 + ":100", "UPDATE_CUE_FORCE:100"},
        RelayCase{"force of zero", "SEND_CUE_FORCE:" + kR2 + ":0", "UPDATE_CUE_FORCE:0"},
        RelayCase{"force of infinity", "SEND_CUE_FORCE:" + kR2 + ":inf", std::nullopt},
        RelayCase{"force far too large", "SEND_CUE_FORCE:" + kR2 + ":1e9", std::nullopt},
        RelayCase{"force beyond a float", "SEND_CUE_FORCE:" + kR2 + ":1e39", std::nullopt},
        RelayCase{"force above the bar", "SEND_CUE_FORCE:" + kR2 + ":100.5", std::nullopt},
        RelayCase{"negative force", "SEND_CUE_FORCE:" + kR2 + ":-1", std::nullopt},
        RelayCase{"force that is no number", "SEND_CUE_FORCE:" + kR2 + ":NaN", std::nullopt},
        RelayCase{"force with more after it", "SEND_CUE_FORCE:" + kR2 + ":5;5", std::nullopt},
        RelayCase{"cue", "SEND_POS_AND_ROT:" + kR2 + ":1.5:-2:0:0.7:0:0.7",
                  "UPDATE_CUE_POS_AND_ROT:1.5:-2:0:0.7:0:0.7"},
        RelayCase{"cue with an unnormalised rotation", "SEND_POS_AND_ROT:" + kR2 + ":1:2:0:3:0:0",
                  "UPDATE_CUE_POS_AND_ROT:1:2:0:3:0:0"},
        RelayCase{"cue with a zero rotation", "SEND_POS_AND_ROT:" + kR2 + ":1:2:0:0:0:0",
                  std::nullopt},
        RelayCase{"cue with an infinite place", "SEND_POS_AND_ROT:" + kR2 + ":inf:2:0:0:0:1",
                  std::nullopt},
        RelayCase{"cue with a missing component", "SEND_POS_AND_ROT:" + kR2 + ":1:2:0:0:1",
                  std::nullopt},
        RelayCase{"ball", "SEND_BALL_POS:" + kH1 + ":15:-3,25:12:0:0,38:0:0,92",
                  "UPDATE_BALL_POS:15:-3,25:12:0:0,38:0:0,92"},
        RelayCase{"cue ball", "SEND_BALL_POS:" + kH1 + ":0:1:2:0:0:0:1",
                  "UPDATE_BALL_POS:0:1:2:0:0:0:1"},
        RelayCase{"ball off the rack", "SEND_BALL_POS:" + kH1 + ":16:1:2:0:0:0:1", std::nullopt},
        RelayCase{"ball with a number that is no integer",
                  "SEND_BALL_POS:" + kH1 + ":abc:1:2:0:0:0:1", std::nullopt},
        RelayCase{"ball with a place that is no number", "SEND_BALL_POS:" + kH1 + ":3:1:x:0:0:0:1",
                  std::nullopt},
        RelayCase{"ball with a zero rotation", "SEND_BALL_POS:" + kH1 + ":3:1:2:0:0:0:0",
                  std::nullopt}),
    NameFromWhat{});

TEST_F(PoolServerTest, OneForcePerTurnTheNextTurnOpensTheNext) {
    StartGame();
    PassTurn();
    Feed("SEND_CUE_FORCE:" + Id(kR) + ":40", kR);
    Feed("SEND_CUE_FORCE:" + Id(kR) + ":90", kR);
    EXPECT_EQ(Taken(), ToEach({kH, kW}, "UPDATE_CUE_FORCE:40"));
    EXPECT_EQ(server->droppedCount(), 1);
    Pocket(10);  // R's own: R keeps the shot and strikes again
    Settle();
    Taken();
    Feed("SEND_CUE_FORCE:" + Id(kR) + ":90", kR);
    EXPECT_EQ(Taken(), ToEach({kH, kW}, "UPDATE_CUE_FORCE:90"));
}

TEST_F(PoolServerTest, NothingActsBeforeTheGameStartsButTheFirstPlayersLeave) {
    Join(kR);
    Taken();
    Feed("SEND_CUE_FORCE:" + Id(kR) + ":40", kR);
    Feed("UPDATE_GAME_OVER:" + Id(kR), kR);
    EXPECT_EQ(Taken(), Sent{});
    EXPECT_EQ(server->droppedCount(), 2);
    Feed("disconnect:" + Id(kR) + ":false", kR);
    EXPECT_EQ(Taken(), ToEach({kR}, "USER_DISCONNECTED:" + Id(kR) + ":false"));
    EXPECT_TRUE(server->connectedClients.empty());
}

TEST_F(PoolServerTest, HostQuittingTellsTheOthersAndEndsTheGame) {
    StartGame();
    Pocket(2);
    Taken();
    world.EndAll();  // the host's own leave message would never be dispatched
    std::vector<std::string> texts;
    while (const auto next = wire.Next(std::chrono::milliseconds(500))) texts.push_back(next->text);
    // Copies still due of earlier messages go first; then the leave to both others, in copies
    // at once: the closing endpoint sends none later.
    const std::size_t leaves = 2 * RepeatedSends::kCopies;
    ASSERT_GE(texts.size(), leaves);
    EXPECT_EQ(
        std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(leaves), texts.end()),
        std::vector<std::string>(leaves, "USER_DISCONNECTED:" + Id(kH) + ":true"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "USER_DISCONNECTED:" + Id(kH) + ":true"),
              static_cast<std::ptrdiff_t>(leaves));
}

}  // namespace
