// The brawler server on its own, fed datagrams on the server half's receive path (decoded as
// the listener decodes them, then dispatched by the endpoint) and watched through the datagrams
// it sends. Devices are 127.0.0.k on one wire socket; device 1 is this very device (its address
// is local and its port the client port), so its record is the host's own player. After each
// step a PING from a stranger marks the end of what the step sent.
#include <chrono>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "LogSummer.h"
#include "Loopback.h"
#include "RepeatedSends.h"
#include "SentToDevices.h"
#include "ServerFeed.h"
#include "UDPComponent.h"
#include "UdpSocket.h"
#include "Wire.h"
#include "World.h"
#include "brawler/BrawlerServer.h"
#include "log/Log.h"

namespace {

using GangServer::UDPServer;
using namespace std::chrono_literals;

// H is the host's own player, R and T play on other devices, S is a stranger that never
// joined.
constexpr int kH = 1, kR = 2, kT = 3, kS = 4;

std::string Id(int device) {
    return "player" + std::to_string(device);
}
std::string Spawn(int device) {
    return std::to_string(device) + ";0;-" + std::to_string(device);
}

const std::string kH1 = Id(kH), kR2 = Id(kR), kT3 = Id(kT);

using testsupport::NameFromWhat;
using testsupport::Sent;
using testsupport::ToEach;
using testsupport::operator+;

class BrawlerServerTest : public ::testing::Test {
  protected:
    explicit BrawlerServerTest(std::string interfaceSelector = "lo")
        : network_(std::move(interfaceSelector)) {
        engine::Log::SetQuiet(true);
        LogSummer::Reset();
        world.BeginBuild();
        engine::GameObject& object = world.CreateObject("BrawlerNetwork");
        udp = &object.AddComponent<UDPComponent>();
        server = &object.AddComponent<UDPServer>();
        udp->serverPort = 0;  // the system chooses
        world.EndBuild();
        server->showAlert = [this](const std::string& text) { alerts.push_back(text); };
        server->emitJoin = [this] { ++joins; };
        server->CreateServer();
        udp->clientPort = wire.Device(kH).port;
    }
    ~BrawlerServerTest() override { engine::Log::SetQuiet(false); }

    /// One datagram from device `from`, taken as the server half takes it and dispatched.
    void Send(const std::string& bytes, int from) {
        testsupport::FeedServer(*udp, bytes, wire.Device(from));
    }

    /// What the steps since the last call sent, up to the answer to a stranger's PING.
    Sent Taken() {
        Send("PING:ping!!!!:brawler", kS);
        return testsupport::SentUntil(wire, kS, "PONG:pong!!!:brawler");
    }

    void Join(int device, const std::string& name, int look) {
        Send("JOIN:" + Id(device) + ":" + name + ":" + Spawn(device) + ":" + std::to_string(look) +
                 ":brawler",
             device);
    }
    /// H (Anna, look 1), R (Ben, look 2) and T (Cy, look 0) joined in that order.
    void StartGame() {
        Join(kH, "Anna", 1);
        Join(kR, "Ben", 2);
        Join(kT, "Cy", 0);
        Taken();
    }
    void Move(int device, const std::string& position) {
        Send("POS_AND_ROT:" + Id(device) + ":" + position + ":0;0;0;1", device);
    }
    /// Frames of half a second on the world's clock, each sending the copies then due.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.5f);
    }
    /// Frames until every copy of the one-off messages went, and what they sent taken.
    void Settle() {
        Frames(RepeatedSends::kCopies);
        Taken();
    }
    std::vector<std::string> RecordIds() const {
        std::vector<std::string> ids;
        for (const auto& client : server->connectedClients) ids.push_back(client.id);
        return ids;
    }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    testsupport::Wire wire;
    UDPComponent* udp = nullptr;
    UDPServer* server = nullptr;
    std::vector<std::string> alerts;
    int joins = 0;
};

TEST_F(BrawlerServerTest, EachJoinerMeetsEveryFighterAtItsLastPlace) {
    Join(kH, "Anna", 1);
    EXPECT_EQ(Taken(), ToEach({kH}, "JOIN_SUCCESS:" + kH1 + ":Anna:" + Spawn(kH) + ":1"));
    // The same id again, with other fields: nothing changes, nothing answers.
    Join(kH, "Anna again", 2);
    EXPECT_EQ(Taken(), Sent{});

    Join(kR, "Ben", 2);
    EXPECT_EQ(Taken(), ToEach({kR}, "JOIN_SUCCESS:" + kR2 + ":Ben:" + Spawn(kR) + ":2") +
                           ToEach({kR}, "SPAWN_PLAYER:" + kH1 + ":Anna:" + Spawn(kH) + ":1") +
                           ToEach({kH}, "SPAWN_PLAYER:" + kR2 + ":Ben:" + Spawn(kR) + ":2"));

    // A move and an animation go to everyone but their sender, exactly as they came.
    Move(kH, "4,5;0;-2");
    Send("ANIMATION:" + kR2 + ":isPunch", kR);
    EXPECT_EQ(Taken(), ToEach({kR}, "UPDATE_POS_AND_ROT:" + kH1 + ":4,5;0;-2:0;0;0;1") +
                           ToEach({kH}, "UPDATE_PLAYER_ANIMATOR:" + kR2 + ":isPunch"));

    // The third joiner sees the host's fighter where it moved to, not where it appeared.
    Join(kT, "Cy", 0);
    EXPECT_EQ(Taken(), ToEach({kT}, "JOIN_SUCCESS:" + kT3 + ":Cy:" + Spawn(kT) + ":0") +
                           ToEach({kT}, "SPAWN_PLAYER:" + kH1 + ":Anna:4,5;0;-2:1") +
                           ToEach({kT}, "SPAWN_PLAYER:" + kR2 + ":Ben:" + Spawn(kR) + ":2") +
                           ToEach({kH, kR}, "SPAWN_PLAYER:" + kT3 + ":Cy:" + Spawn(kT) + ":0"));
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2, kT3}));
    EXPECT_EQ(server->onlinePlayers, 3);

    Move(kT, "0;0;0");
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "UPDATE_POS_AND_ROT:" + kT3 + ":0;0;0:0;0;0;1"));
}

TEST_F(BrawlerServerTest, NamesAreCleanedAsTheNameFieldCleansThem) {
    struct Case {
        std::string typed;
        std::string name;  // a pattern
    };
    const Case cases[] = {
        {"Zo\xC3\xAB", "Zo\\?\\?"},  // the server half reads ASCII
        {std::string(40, 'n'), std::string(16, 'n')},
        {"", "Fighter[0-9]{3}"},
        {" \t", " "},
    };
    int device = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Send("JOIN:" + Id(device) + ":" + c.typed + ":0;0;0:1", device);
        const Sent sent = Taken();
        ASSERT_FALSE(sent.empty());
        const std::regex expected("JOIN_SUCCESS:" + Id(device) + ":" + c.name + ":0;0;0:1");
        EXPECT_TRUE(std::regex_match(sent.front().second, expected)) << sent.front().second;
        ++device;
    }
}

TEST_F(BrawlerServerTest, TenHitsReportNinetyToTenThenFullToEveryone) {
    StartGame();
    Sent expected;
    for (int health = 90; health >= 10; health -= 10)
        expected = expected + ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":" + kH1 + ":" +
                                                       std::to_string(health));
    expected = expected + ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":" + kH1 + ":100");
    for (int hit = 0; hit < 10; ++hit) Send("PHISICS_DAMAGE:" + kR2 + ":" + kH1, kR);
    EXPECT_EQ(Taken(), expected);
    // Another attacker counts on the same health.
    Send("PHISICS_DAMAGE:" + kT3 + ":" + kH1, kT);
    EXPECT_EQ(Taken(), ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kT3 + ":" + kH1 + ":90"));
    EXPECT_EQ(server->FindClient(kR2)->health, 100);
}

// Datagrams the server refuses, from players and strangers: each is dropped with one line (or
// is no message of the server at all), sends nothing, and leaves every record as it was; the
// server still answers the PING after it.
struct RefusedCase {
    const char* what;
    std::string bytes;
    int from;
    int drops = 1;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class BrawlerRefusedTest : public BrawlerServerTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BrawlerRefusedTest, ChangesNothingAndThePingIsStillAnswered) {
    const RefusedCase& c = GetParam();
    StartGame();
    log.Clear();
    Send(c.bytes, c.from);
    EXPECT_EQ(Taken(), Sent{});  // the marker's PONG came: the server still answers
    EXPECT_EQ(server->droppedCount(), c.drops);
    if (c.drops == 1) {
        EXPECT_EQ(log.CountContaining(" dropped: "), 1);
    }
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2, kT3}));
    for (const int device : {kH, kR, kT}) {
        const UDPServer::Client& client = *server->FindClient(Id(device));
        EXPECT_EQ(client.health, 100) << client.id;
        EXPECT_EQ(client.position, Spawn(device)) << client.id;
        EXPECT_EQ(client.rotation, "") << client.id;
        EXPECT_EQ(client.animation, "") << client.id;
        EXPECT_EQ(client.remoteEP, wire.Device(device)) << client.id;
    }
}

const std::string kMove = ":1;2;3:0;0;0;1";
const std::string kJoinU = "JOIN:player9:Una:";

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrawlerRefusedTest,
    ::testing::Values(
        // Forged senders: a player acts only for itself.
        RefusedCase{"move naming R from H", "POS_AND_ROT:" + kR2 + kMove, kH},
        RefusedCase{"move naming R from a stranger", "POS_AND_ROT:" + kR2 + kMove, kS},
        RefusedCase{"move of an unknown id from Rs endpoint", "POS_AND_ROT:nobody" + kMove, kR},
        RefusedCase{"animation naming R from T", "ANIMATION:" + kR2 + ":isKick", kT},
        RefusedCase{"animation of an unknown id", "ANIMATION:nobody:IsIdle", kS},
        RefusedCase{"leave naming R from H", "disconnect:" + kR2 + ":false", kH},
        RefusedCase{"leave naming H from a stranger", "disconnect:" + kH1 + ":true", kS},
        RefusedCase{"leave of an unknown id", "disconnect:nobody:true", kS},
        RefusedCase{"hit in Rs name from T", "PHISICS_DAMAGE:" + kR2 + ":" + kH1, kT},
        RefusedCase{"hit from a stranger", "PHISICS_DAMAGE:" + kR2 + ":" + kH1, kS},
        RefusedCase{"hit of an absent attacker", "PHISICS_DAMAGE:nobody:" + kH1, kS},
        RefusedCase{"hit of an absent attacker from a player", "PHISICS_DAMAGE:nobody:" + kH1, kR},
        RefusedCase{"self hit", "PHISICS_DAMAGE:" + kR2 + ":" + kR2, kR},
        RefusedCase{"hit on an unknown id", "PHISICS_DAMAGE:" + kR2 + ":nobody", kR},
        RefusedCase{"second join from one device", "JOIN:fresh:Ben:1;0;1:2:brawler", kR},
        // Bad fields.
        RefusedCase{"join with an empty id", "JOIN::Una:1;0;1:1:brawler", kS},
        RefusedCase{"join without a look", kJoinU + "1;0;1", kS},
        RefusedCase{"join with look 3", kJoinU + "1;0;1:3:brawler", kS},
        RefusedCase{"join with look -1", kJoinU + "1;0;1:-1:brawler", kS},
        RefusedCase{"join with look 01", kJoinU + "1;0;1:01:brawler", kS},
        RefusedCase{"join with an empty look", kJoinU + "1;0;1::brawler", kS},
        RefusedCase{"join with a NaN position", kJoinU + "NaN;0;1:1:brawler", kS},
        RefusedCase{"join with an infinite position", kJoinU + "1;-inf;1:1:brawler", kS},
        RefusedCase{"join with a position of two", kJoinU + "1;0:1:brawler", kS},
        RefusedCase{"join with a colon in the name", "JOIN:player9:U:na:1;0;1:1:brawler", kS},
        RefusedCase{"join with a look above 127", kJoinU + "1;0;1:\xC2\xB9:brawler", kS},
        RefusedCase{"join of another game", kJoinU + "1;0;1:1:shooter", kS},
        RefusedCase{"move without a rotation", "POS_AND_ROT:" + kR2 + ":1;2;3", kR},
        RefusedCase{"move of two components", "POS_AND_ROT:" + kR2 + ":1;2:0;0;0;1", kR},
        RefusedCase{"rotation of three components", "POS_AND_ROT:" + kR2 + ":1;2;3:0;0;1", kR},
        RefusedCase{"rotation of five", "POS_AND_ROT:" + kR2 + ":1;2;3:0;0;0;1;0", kR},
        RefusedCase{"move of NaN", "POS_AND_ROT:" + kR2 + ":NaN;2;3:0;0;0;1", kR},
        RefusedCase{"rotation of infinity", "POS_AND_ROT:" + kR2 + ":1;2;3:0;inf;0;1", kR},
        RefusedCase{"move beyond a float", "POS_AND_ROT:" + kR2 + ":1e39;2;3:0;0;0;1", kR},
        RefusedCase{"move with bytes above 127", "POS_AND_ROT:" + kR2 + ":1;2;3\xC3\xAB:0;0;0;1",
                    kR},
        RefusedCase{"move with a 60000 byte position",
                    "POS_AND_ROT:" + kR2 + ":1;2;3" + std::string(60'000, ' ') + "x:0;0;0;1", kR},
        RefusedCase{"animation without a command", "ANIMATION:" + kR2, kR},
        RefusedCase{"animation of no fighter", "ANIMATION:" + kR2 + ":IsFlying", kR},
        RefusedCase{"hit without a target", "PHISICS_DAMAGE:" + kR2, kR},
        RefusedCase{"leave without a host flag", "disconnect:" + kR2, kR},
        RefusedCase{"empty datagram", "", kR, 0},
        RefusedCase{"60000 colons", std::string(60'000, ':'), kS, 0},
        RefusedCase{"60000 byte message of no name", "HELLO" + std::string(59'995, 'x'), kS, 0}),
    NameFromWhat{});

TEST_F(BrawlerServerTest, ALeaveCarriesTheServersOwnHostFlagAndTakesOnlyItsRecord) {
    struct Leave {
        const char* what;
        int leaver;
        const char* claimed;
        const char* relayed;
        std::vector<int> told;
    };
    const Leave leaves[] = {
        {"a player claiming to host", kR, "true", "false", {kH, kT}},
        {"the host's own player", kH, "false", "true", {kT}},
    };
    StartGame();
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.what);
        Send("disconnect:" + Id(leave.leaver) + ":" + leave.claimed, leave.leaver);
        // The leaver's four copies are one leave.
        for (int copy = 1; copy < 4; ++copy)
            Send("disconnect:" + Id(leave.leaver) + ":" + leave.claimed, leave.leaver);
        EXPECT_EQ(Taken(), ToEach(leave.told,
                                  "USER_DISCONNECTED:" + Id(leave.leaver) + ":" + leave.relayed));
        EXPECT_EQ(server->FindClient(Id(leave.leaver)), nullptr);
    }
    EXPECT_EQ(RecordIds(), std::vector<std::string>{kT3});
    EXPECT_EQ(server->droppedCount(), 0);
}

TEST_F(BrawlerServerTest, ASilentRecordGoesAndAForgottenDeviceIsToldOnceASecond) {
    StartGame();
    Settle();  // the joins' copies
    // H and R move every half second; T says nothing after its join at 0 s.
    for (int frame = 0; frame < 18; ++frame) {
        Move(kH, "1;0;1");
        Move(kR, "2;0;2");
        Frames(1);
        Taken();
    }
    ASSERT_DOUBLE_EQ(world.time().realtimeSinceStartup(), 11.0);
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2}));
    // The moment it went: the others were told then (the copies went meanwhile).
    EXPECT_EQ(log.CountContaining("player " + kT3 + " went silent"), 1);
    Move(kH, "1;0;1");
    Move(kR, "2;0;2");
    Settle();

    // Its device comes back and moves: it alone is told, at most once a second.
    Move(kT, "3;0;3");
    EXPECT_EQ(Taken(), ToEach({kT}, "USER_DISCONNECTED:" + kT3 + ":true"));
    Move(kT, "3;0;3");
    Send("POS_AND_ROT:" + kT3 + ":3;0;3", kT);  // incomplete: never answered
    EXPECT_EQ(Taken(), Sent{});
    Send("POS_AND_ROT:stranger" + kMove, kS);  // another sender is told apart
    EXPECT_EQ(Taken(), ToEach({kS}, "USER_DISCONNECTED:stranger:true"));
    world.Frame(1.0f);
    Move(kT, "3;0;3");
    EXPECT_EQ(Taken(), ToEach({kT}, "USER_DISCONNECTED:" + kT3 + ":true"));
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2}));
}

TEST_F(BrawlerServerTest, SilenceIsToldToTheOthersTheFrameItEnds) {
    StartGame();
    Settle();
    Move(kH, "1;0;1");
    Move(kR, "2;0;2");
    Taken();
    // At 2 s: H and R were heard then, T at its join at 0 s.
    Frames(16);  // 10 s: nobody is silent for more than 10 s yet
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2, kT3}));
    EXPECT_EQ(Taken(), Sent{});
    Frames(1);  // 10.5 s
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "USER_DISCONNECTED:" + kT3 + ":false"));
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2}));
    Frames(4);  // 12.5 s: H and R go too
    EXPECT_TRUE(server->connectedClients.empty());

    // A host that stood still itself forgets nobody for it.
    Join(kR, "Ben", 2);
    Taken();
    world.Frame(30.0f);
    EXPECT_EQ(RecordIds(), std::vector<std::string>{kR2});
}

TEST_F(BrawlerServerTest, TheHostQuittingTellsTheOthersThreeTimesBeforeItsServerCloses) {
    StartGame();
    Settle();
    world.EndAll();  // the host's own leave message would never be dispatched
    std::vector<std::string> texts;
    while (const auto next = wire.Next(500ms)) texts.push_back(next->text);
    EXPECT_EQ(texts, std::vector<std::string>(6, "USER_DISCONNECTED:" + kH1 + ":true"));
}

TEST_F(BrawlerServerTest, TheHostQuittingWithoutItsRecordNamesItsOwnId) {
    server->ownPlayerId = [] { return std::string("hostid"); };
    Join(kR, "Ben", 2);
    Settle();
    world.EndAll();
    std::vector<std::string> texts;
    while (const auto next = wire.Next(500ms)) texts.push_back(next->text);
    EXPECT_EQ(texts, std::vector<std::string>(3, "USER_DISCONNECTED:hostid:true"));
}

TEST(BrawlerCreateServer, AlertsOpensOnceAndJoinsOnlyWhenItHosts) {
    testsupport::LoopbackNetwork network;
    engine::LogCapture log;
    engine::World world;
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("BrawlerNetwork");
    UDPComponent& udp = object.AddComponent<UDPComponent>();
    UDPServer& server = object.AddComponent<UDPServer>();
    world.EndBuild();

    std::vector<std::string> alerts;
    int joins = 0;
    int copies = 0;
    bool foundElsewhere = true;
    server.showAlert = [&alerts](const std::string& text) { alerts.push_back(text); };
    server.emitJoin = [&joins] { ++joins; };
    server.copyHostNameToLogin = [&copies] { ++copies; };
    server.serverFoundElsewhere = [&foundElsewhere] { return foundElsewhere; };

    // Another device's server answers already.
    server.CreateServer();
    EXPECT_FALSE(udp.serverRunning);
    EXPECT_EQ(alerts, std::vector<std::string>{"SERVER ALREADY RUNNING ON NETWORK!"});

    // The port is taken: nothing opens, nothing joins, nothing claims to run.
    foundElsewhere = false;
    const UdpSocket holder = UdpSocket::Bind({0, 0}, {});
    udp.serverPort = holder.LocalPort();
    server.CreateServer();
    EXPECT_FALSE(udp.serverRunning);
    EXPECT_EQ(alerts.back(), "COULD NOT START THE SERVER");
    EXPECT_EQ(joins, 0);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(log.Count("------- server is running -------"), 0);

    udp.serverPort = 0;
    server.CreateServer();
    ASSERT_TRUE(udp.serverRunning);
    EXPECT_EQ(log.Count("------- server is running -------"), 1);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(joins, 1);
    // Again on the host, even with its own server found: nothing opens anew, the host joins.
    foundElsewhere = true;
    const int port = udp.serverPort;
    server.CreateServer();
    EXPECT_EQ(udp.serverPort, port);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(joins, 2);
    EXPECT_EQ(alerts.size(), 2u);
}

class BrawlerWithoutNetworkTest : public BrawlerServerTest {
  protected:
    BrawlerWithoutNetworkTest() : BrawlerServerTest("no-such-interface") {}
};

TEST_F(BrawlerWithoutNetworkTest, AsksForANetworkOpensNothingAndJoinsNothing) {
    EXPECT_FALSE(udp->serverRunning);
    EXPECT_EQ(alerts, std::vector<std::string>{"PLEASE CONNECT TO A WIFI NETWORK"});
    EXPECT_EQ(joins, 0);
}

}  // namespace
