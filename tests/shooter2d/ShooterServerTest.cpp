// The shooter server on its own, fed datagrams on the server half's receive path (decoded as
// the listener decodes them, then dispatched by the endpoint) and watched through the datagrams
// it sends. Devices are 127.0.0.k on one wire socket; device 1 is this very device (its address
// is local and its port the client port), so its record is the host's own player. After each
// step a PING from a stranger marks the end of what the step sent.
#include <chrono>
#include <optional>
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
#include "Wire.h"
#include "World.h"
#include "log/Log.h"
#include "shooter2d/ShooterServer.h"

namespace {

using Shooter2D::ShooterServer;

// H is the host's own player, R the player on the other device, T joins third, S is a
// stranger that never joined.
constexpr int kH = 1, kR = 2, kT = 3, kS = 4;

std::string Id(int device) {
    return "player" + std::to_string(device);
}

const std::string kH1 = Id(kH), kR2 = Id(kR), kT3 = Id(kT);

using testsupport::NameFromWhat;
using testsupport::Sent;
using testsupport::ToEach;
using testsupport::operator+;

class ShooterServerTest : public ::testing::Test {
  protected:
    explicit ShooterServerTest(std::string interfaceSelector = "lo")
        : network_(std::move(interfaceSelector)) {
        engine::Log::SetQuiet(true);
        LogSummer::Reset();
        world.BeginBuild();
        engine::GameObject& object = world.CreateObject("ShooterNetwork");
        udp = &object.AddComponent<UDPComponent>();
        server = &object.AddComponent<ShooterServer>();
        udp->serverPort = 0;  // the system chooses
        world.EndBuild();
        server->showAlert = [this](const std::string& text) { alerts.push_back(text); };
        server->CreateServer();
        udp->clientPort = wire.Device(kH).port;
    }
    ~ShooterServerTest() override { engine::Log::SetQuiet(false); }

    /// One datagram from device `from`, taken as the server half takes it and dispatched.
    void Send(const std::string& bytes, int from) {
        testsupport::FeedServer(*udp, bytes, wire.Device(from));
    }

    /// What the steps since the last call sent, up to the answer to a stranger's PING.
    Sent Taken() {
        Send("PING:ping!!!!:shooter", kS);
        return testsupport::SentUntil(wire, kS, "PONG:pong!!!:shooter");
    }

    void Join(int device, const std::string& name, int avatar) {
        Send("JOIN_GAME:" + Id(device) + ":" + name + ":" + std::to_string(avatar) + ":shooter",
             device);
    }
    /// H (Anna, avatar 1) and R (Ben, avatar 3) playing, T (Cy, avatar 4) joined third.
    void StartGame(bool withThird = true) {
        Join(kH, "Anna", 1);
        Join(kR, "Ben", 3);
        if (withThird) Join(kT, "Cy", 4);
        Taken();
    }
    void Hit(int shooter, int target) { Send("DAMAGE:" + Id(target), shooter); }
    std::vector<std::string> RecordIds() const {
        std::vector<std::string> ids;
        for (const auto& client : server->connectedClients) ids.push_back(client.id);
        return ids;
    }
    int Health(int device) const { return server->FindClient(Id(device))->health; }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    testsupport::Wire wire;
    UDPComponent* udp = nullptr;
    ShooterServer* server = nullptr;
    std::vector<std::string> alerts;
};

TEST_F(ShooterServerTest, JoinsIntroduceOnlyTheTwoPlayersEachAtItsOwnPoint) {
    Join(kH, "Anna", 1);
    EXPECT_EQ(Taken(), ToEach({kH}, "JOIN_SUCCESS:" + kH1 + ":Anna:1:0"));
    // The same id again, with other fields: nothing changes, nothing answers.
    Join(kH, "Anna again", 2);
    EXPECT_EQ(Taken(), Sent{});

    Join(kR, "Ben", 3);
    EXPECT_EQ(Taken(), ToEach({kR}, "JOIN_SUCCESS:" + kR2 + ":Ben:3:1") +
                           ToEach({kR}, "SPAWN_PLAYER:" + kH1 + ":Anna:1:0") +
                           ToEach({kH}, "SPAWN_PLAYER:" + kR2 + ":Ben:3:1"));
    // A third joiner gets its answer only; the players hear nothing of it.
    Join(kT, "Cy", 4);
    EXPECT_EQ(Taken(), ToEach({kT}, "JOIN_SUCCESS:" + kT3 + ":Cy:4:1"));
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{kH1, kR2, kT3}));
    EXPECT_EQ(server->onlinePlayers, 3);

    // A player's leave empties the table: an old id joins anew as the first.
    Send("disconnect:" + kR2 + ":false", kR);
    EXPECT_EQ(Taken(), ToEach({kH, kR, kT}, "USER_DISCONNECTED:" + kR2 + ":false"));
    EXPECT_TRUE(server->connectedClients.empty());
    Join(kR, "Ben", 0);
    EXPECT_EQ(Taken(), ToEach({kR}, "JOIN_SUCCESS:" + kR2 + ":Ben:0:0"));
}

TEST_F(ShooterServerTest, TenHitsKillAnEleventhChangesNothingAndARespawnKeepsItsPoint) {
    StartGame();
    Sent expected;
    for (int health = 90; health >= 10; health -= 10) {
        Hit(kR, kH);
        expected = expected + ToEach({kH, kR, kT},
                                     "UPDATE_PLAYER_DAMAGE:" + kH1 + ":" + std::to_string(health));
    }
    EXPECT_EQ(Taken(), expected);
    Hit(kR, kH);  // the tenth
    EXPECT_EQ(Taken(), ToEach({kH, kR, kT}, "GAME_OVER:" + kH1) +
                           ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":10"));
    EXPECT_TRUE(server->FindClient(kH1)->isDead);
    Hit(kR, kH);  // the eleventh
    EXPECT_EQ(Taken(), ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":10"));

    // Each respawns where it stood at its join, on its own device and on the other's, with
    // the name and gunner it picked now.
    Send("RESPAWN:" + kH1 + ":Anna:2", kH);
    EXPECT_EQ(Taken(), ToEach({kH}, "RESPAWN_PLAYER:" + kH1 + ":Anna:2:0") +
                           ToEach({kR}, "SPAWN_PLAYER:" + kH1 + ":Anna:2:0"));
    EXPECT_EQ(Health(kH), 100);
    EXPECT_FALSE(server->FindClient(kH1)->isDead);
    Hit(kR, kH);
    EXPECT_EQ(Taken(), ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":90"));
    Send("RESPAWN:" + kR2 + ":Ben:3", kR);
    EXPECT_EQ(Taken(), ToEach({kR}, "RESPAWN_PLAYER:" + kR2 + ":Ben:3:1") +
                           ToEach({kH}, "SPAWN_PLAYER:" + kR2 + ":Ben:3:1"));
    // The third joiner's respawn is its own affair.
    Send("RESPAWN:" + kT3 + ":Cy:0", kT);
    EXPECT_EQ(Taken(), ToEach({kT}, "RESPAWN_PLAYER:" + kT3 + ":Cy:0:1"));
}

TEST_F(ShooterServerTest, OneDeathPerRoundLateShotsChangeNothing) {
    StartGame(false);
    for (int i = 0; i < 9; ++i) {
        Hit(kR, kH);
        Hit(kH, kR);
    }
    Taken();
    ASSERT_EQ(Health(kH), 10);
    ASSERT_EQ(Health(kR), 10);
    Hit(kR, kH);
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "GAME_OVER:" + kH1) +
                           ToEach({kH, kR}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":10"));
    // The loser's bullet that was still on its way: the winner stays the winner.
    Hit(kH, kR);
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":10"));
    EXPECT_FALSE(server->FindClient(kR2)->isDead);

    // The loser is back; the winner, still in the lobby, is out of the round until it
    // respawns, and a dead player's shot counts for nothing even against one in the round.
    Send("RESPAWN:" + kH1 + ":Anna:1", kH);
    Taken();
    Hit(kH, kR);
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":10"));
    Hit(kR, kH);
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":90"));
    Send("RESPAWN:" + kR2 + ":Ben:3", kR);
    Taken();
    Hit(kH, kR);
    EXPECT_EQ(Taken(), ToEach({kH, kR}, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":90"));

    // A death while the other lies dead cannot happen: R kills H, and H, dead, cannot kill R.
    for (int i = 0; i < 9; ++i) Hit(kR, kH);
    Taken();
    ASSERT_TRUE(server->FindClient(kH1)->isDead);
    Send("RESPAWN:" + kR2 + ":Ben:2", kR);  // another gunner: the same text would be a copy
    Taken();
    for (int i = 0; i < 10; ++i) Hit(kH, kR);
    for (const auto& [device, text] : Taken())
        EXPECT_EQ(text, "UPDATE_PLAYER_DAMAGE:" + kR2 + ":100");
}

// Who may send what: H and R play, T joined third, S never joined. Each case runs on a fresh
// server: it acts as the row says, or it is dropped with one line and changes nothing.
struct SenderCase {
    const char* what;
    std::string text;
    int from;
    std::optional<Sent> sent = std::nullopt;  // nullopt: dropped
    std::vector<std::string> recordsAfter = {kH1, kR2, kT3};
};

void PrintTo(const SenderCase& c, std::ostream* out) {
    *out << c.what;
}

class ShooterSenderTest : public ShooterServerTest,
                          public ::testing::WithParamInterface<SenderCase> {};

TEST_P(ShooterSenderTest, ActsOnlyFromTheSenderItsRightsComeFrom) {
    const SenderCase& c = GetParam();
    StartGame();
    log.Clear();
    Send(c.text, c.from);
    if (c.sent) {
        EXPECT_EQ(Taken(), *c.sent);
        EXPECT_EQ(server->droppedCount(), 0);
    } else {
        EXPECT_EQ(Taken(), Sent{});
        EXPECT_EQ(server->droppedCount(), 1);
        EXPECT_EQ(log.CountContaining(" dropped: "), 1);
    }
    EXPECT_EQ(RecordIds(), c.recordsAfter);
    for (const auto& client : server->connectedClients) {
        const bool hit = client.id == kH1 && c.text == "DAMAGE:" + kH1 && c.sent;
        EXPECT_EQ(client.health, hit ? 90 : 100) << client.id;
    }
}

const std::string kMove = ":1.5;-2;0:0;0;0;1";
const std::vector<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    Senders, ShooterSenderTest,
    ::testing::Values(
        SenderCase{"move", "POS_AND_ROT:" + kR2 + kMove, kR,
                   ToEach({kH, kT}, "UPDATE_POS_AND_ROT:" + kR2 + kMove)},
        SenderCase{"move of the third joiner", "POS_AND_ROT:" + kT3 + kMove, kT,
                   ToEach({kH, kR}, "UPDATE_POS_AND_ROT:" + kT3 + kMove)},
        SenderCase{"move naming R from a stranger", "POS_AND_ROT:" + kR2 + kMove, kS},
        SenderCase{"move naming R from H", "POS_AND_ROT:" + kR2 + kMove, kH},
        SenderCase{"move of an unknown id", "POS_AND_ROT:nobody" + kMove, kS},
        SenderCase{"jump", "JUMP:" + kR2, kR, ToEach({kH, kT}, "UPDATE_JUMP:" + kR2)},
        SenderCase{"jump naming R from a stranger", "JUMP:" + kR2, kS},
        SenderCase{"jump naming H from the third joiner", "JUMP:" + kH1, kT},
        SenderCase{"animation", "ANIMATION:" + kR2 + ":OnRun", kR,
                   ToEach({kH, kT}, "UPDATE_PLAYER_ANIMATOR:" + kR2 + ":OnRun")},
        SenderCase{"animation naming R from H", "ANIMATION:" + kR2 + ":OnShoot", kH},
        SenderCase{"animation of an unknown id", "ANIMATION:nobody:OnIdle", kS},
        SenderCase{"respawn", "RESPAWN:" + kR2 + ":Ben:3", kR,
                   ToEach({kR}, "RESPAWN_PLAYER:" + kR2 + ":Ben:3:1") +
                       ToEach({kH}, "SPAWN_PLAYER:" + kR2 + ":Ben:3:1")},
        SenderCase{"respawn naming R from a stranger", "RESPAWN:" + kR2 + ":Ben:3", kS},
        SenderCase{"respawn of an unknown id", "RESPAWN:nobody:Ben:3", kS},
        SenderCase{"hit", "DAMAGE:" + kH1, kR,
                   ToEach({kH, kR, kT}, "UPDATE_PLAYER_DAMAGE:" + kH1 + ":90")},
        SenderCase{"hit from a stranger", "DAMAGE:" + kH1, kS},
        SenderCase{"hit from the third joiner", "DAMAGE:" + kH1, kT},
        SenderCase{"hit on the third joiner", "DAMAGE:" + kT3, kR},
        SenderCase{"self hit", "DAMAGE:" + kR2, kR},
        SenderCase{"hit on an unknown id", "DAMAGE:nobody", kR},
        SenderCase{"leave", "disconnect:" + kR2 + ":false", kR,
                   ToEach({kH, kR, kT}, "USER_DISCONNECTED:" + kR2 + ":false"), kNone},
        SenderCase{"leave claiming to host", "disconnect:" + kR2 + ":true", kR,
                   ToEach({kH, kR, kT}, "USER_DISCONNECTED:" + kR2 + ":false"), kNone},
        SenderCase{"leave of the hosts player", "disconnect:" + kH1 + ":false", kH,
                   ToEach({kH, kR, kT}, "USER_DISCONNECTED:" + kH1 + ":true"), kNone},
        SenderCase{"leave from this device without an id", "disconnect::true", kH,
                   ToEach({kH, kR, kT}, "USER_DISCONNECTED:" + kH1 + ":true"), kNone},
        SenderCase{
            "leave of the third joiner", "disconnect:" + kT3 + ":false", kT, Sent{}, {kH1, kR2}},
        SenderCase{"leave naming R from a stranger", "disconnect:" + kR2 + ":true", kS},
        SenderCase{"leave naming T from R", "disconnect:" + kT3 + ":false", kR},
        SenderCase{"leave of an unknown id", "disconnect:nobody:false", kS}),
    NameFromWhat{});

// Datagrams that are not what they claim, from a player or a newcomer: each makes no record,
// sends nothing, changes no health, and costs one line at most; the server answers PING after.
struct MalformedCase {
    const char* what;
    std::string bytes;
    int from;
    int drops = 1;  // 0 for datagrams that name no message of the server
    Sent sent = {};
    std::vector<std::string> recordsAfter = {kH1, kR2};
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.what;
}

class ShooterMalformedTest : public ShooterServerTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ShooterMalformedTest, ChangesNothingAndThePingIsStillAnswered) {
    const MalformedCase& c = GetParam();
    StartGame(false);
    Send(c.bytes, c.from);
    EXPECT_EQ(Taken(), c.sent);  // the marker's PONG came: the server still answers
    EXPECT_EQ(server->droppedCount(), c.drops);
    EXPECT_EQ(RecordIds(), c.recordsAfter);
    EXPECT_EQ(Health(kH), 100);
    EXPECT_EQ(Health(kR), 100);
    EXPECT_TRUE(server->FindClient(kR2)->position.empty());
}

const std::string kT3Join = "JOIN_GAME:" + kT3;

INSTANTIATE_TEST_SUITE_P(
    Datagrams, ShooterMalformedTest,
    ::testing::Values(
        MalformedCase{"join without an avatar", kT3Join + ":Cy", kT},
        MalformedCase{"join with an empty id", "JOIN_GAME::Cy:1:shooter", kT},
        MalformedCase{"join with avatar 5", kT3Join + ":Cy:5:shooter", kT},
        MalformedCase{"join with avatar -1", kT3Join + ":Cy:-1:shooter", kT},
        MalformedCase{"join with avatar 01", kT3Join + ":Cy:01:shooter", kT},
        MalformedCase{"join with an empty avatar", kT3Join + ":Cy::shooter", kT},
        MalformedCase{"join of another game", kT3Join + ":Cy:1:cubes", kT},
        MalformedCase{"join with a colon in the name", kT3Join + ":C:y:1:shooter", kT},
        MalformedCase{"join with bytes above 127",
                      kT3Join + ":Zo\xC3\xAB:1:shooter",
                      kT,
                      0,
                      ToEach({kT}, "JOIN_SUCCESS:" + kT3 + ":Zo??:1:1"),
                      {kH1, kR2, kT3}},
        MalformedCase{"join with a long name",
                      kT3Join + ":" + std::string(40, 'n') + ":1",
                      kT,
                      0,
                      ToEach({kT}, "JOIN_SUCCESS:" + kT3 + ":" + std::string(16, 'n') + ":1:1"),
                      {kH1, kR2, kT3}},
        MalformedCase{"join with an empty name",
                      kT3Join + "::1",
                      kT,
                      0,
                      ToEach({kT}, "JOIN_SUCCESS:" + kT3 + ":Player:1:1"),
                      {kH1, kR2, kT3}},
        MalformedCase{"respawn without an avatar", "RESPAWN:" + kR2 + ":Ben", kR},
        MalformedCase{"respawn with avatar 9", "RESPAWN:" + kR2 + ":Ben:9", kR},
        MalformedCase{"respawn with an empty id", "RESPAWN::Ben:3", kR},
        MalformedCase{"move without a rotation", "POS_AND_ROT:" + kR2 + ":1;2;3", kR},
        MalformedCase{"move of two components", "POS_AND_ROT:" + kR2 + ":1;2:0;0;0;1", kR},
        MalformedCase{"move of four components", "POS_AND_ROT:" + kR2 + ":1;2;3;4:0;0;0;1", kR},
        MalformedCase{"rotation of three components", "POS_AND_ROT:" + kR2 + ":1;2;3:0;0;1", kR},
        MalformedCase{"rotation of five components", "POS_AND_ROT:" + kR2 + ":1;2;3:0;0;0;1;0", kR},
        MalformedCase{"move with a letter", "POS_AND_ROT:" + kR2 + ":1;x;3:0;0;0;1", kR},
        MalformedCase{"move with an empty component", "POS_AND_ROT:" + kR2 + ":1;;3:0;0;0;1", kR},
        MalformedCase{"move of infinity", "POS_AND_ROT:" + kR2 + ":inf;2;3:0;0;0;1", kR},
        MalformedCase{"move of NaN", "POS_AND_ROT:" + kR2 + ":1;2;3:NaN;0;0;1", kR},
        MalformedCase{"move beyond a float", "POS_AND_ROT:" + kR2 + ":1e39;2;3:0;0;0;1", kR},
        MalformedCase{"rotation beyond a float", "POS_AND_ROT:" + kR2 + ":1;2;3:0;0;-4e38;1", kR},
        MalformedCase{"move with a 60 character number",
                      "POS_AND_ROT:" + kR2 + ":" + std::string(60, '1') + ";2;3:0;0;0;1", kR},
        MalformedCase{"move with a 60000 byte position",
                      "POS_AND_ROT:" + kR2 + ":1;2;3" + std::string(60'000, ' ') + "x:0;0;0;1", kR},
        MalformedCase{"animation without a trigger", "ANIMATION:" + kR2, kR},
        MalformedCase{"animation of no fighter", "ANIMATION:" + kR2 + ":OnFly", kR},
        MalformedCase{"animation for an id without a record", "ANIMATION:nobody:OnRun", kT},
        MalformedCase{"jump without an id", "JUMP", kR},
        MalformedCase{"hit without a target", "DAMAGE", kR},
        MalformedCase{"leave without a host flag", "disconnect:" + kR2, kR},
        MalformedCase{"empty datagram", "", kR, 0},
        MalformedCase{"60000 colons", std::string(60'000, ':'), kT, 0},
        MalformedCase{"60000 byte name", "HELLO" + std::string(59'995, 'x'), kT, 0}),
    NameFromWhat{});

TEST_F(ShooterServerTest, ReadingsOfTheNumbersBothSidesUse) {
    // Relayed exactly as they came: either decimal mark and the tolerant forms.
    StartGame(false);
    for (const std::string fields : {":1,5;-2;0:0;0,7071068;0;0,7071068", ": 1.5;(2);3-:0;0;0;1",
                                     ":1E-05;-1.234568E+07;0:0;0;0;1"}) {
        Send("POS_AND_ROT:" + kR2 + fields, kR);
        EXPECT_EQ(Taken(), ToEach({kH}, "UPDATE_POS_AND_ROT:" + kR2 + fields));
    }
    EXPECT_EQ(Shooter2D::ReadPosition("1,5;-2;0,25"), glm::vec3(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(Shooter2D::ReadPosition("1;2;3;4"), std::nullopt);
    EXPECT_EQ(Shooter2D::ReadRotation("0;0;0;1"), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Shooter2D::ReadRotation("0;0;inf;1"), std::nullopt);
}

TEST(ShooterPlayerName, PrintableAsciiWithoutColonUpToSixteen) {
    struct Case {
        std::string typed;
        std::string name;
    };
    const Case cases[] = {
        {"Anna", "Anna"},
        {"", "Player"},
        {":::", "Player"},
        {"a:b", "ab"},
        {"Zo\xC3\xAB", "Zo"},
        {"tab\there\n", "tabhere"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"  two  ", "  two  "},
        {"~!@#$%^&*()_+{}|", "~!@#$%^&*()_+{}|"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shooter2D::CleanPlayerName(c.typed), c.name) << c.typed;
}

TEST_F(ShooterServerTest, HostQuittingTellsTheOthersInCopiesAtOnce) {
    StartGame();
    Hit(kR, kH);
    Taken();
    world.EndAll();  // the host's own leave message would never be dispatched
    std::vector<std::string> texts;
    while (const auto next = wire.Next(std::chrono::milliseconds(500))) texts.push_back(next->text);
    const std::string leave = "USER_DISCONNECTED:" + kH1 + ":true";
    const std::size_t leaves = 2 * RepeatedSends::kCopies;  // to R and T
    ASSERT_GE(texts.size(), leaves);
    EXPECT_EQ(
        std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(leaves), texts.end()),
        std::vector<std::string>(leaves, leave));
}

TEST(ShooterCreateServer, OpensOnceAndNotWhereAnotherServerAnswers) {
    testsupport::LoopbackNetwork network;
    engine::World world;
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("ShooterNetwork");
    UDPComponent& udp = object.AddComponent<UDPComponent>();
    ShooterServer& server = object.AddComponent<ShooterServer>();
    udp.serverPort = 0;
    world.EndBuild();

    bool foundElsewhere = true;
    server.serverFoundElsewhere = [&foundElsewhere] { return foundElsewhere; };
    server.CreateServer();
    EXPECT_FALSE(udp.serverRunning) << "another device's server answers already";
    foundElsewhere = false;
    server.CreateServer();
    ASSERT_TRUE(udp.serverRunning);
    const int port = udp.serverPort;
    server.CreateServer();
    EXPECT_EQ(udp.serverPort, port);
}

class ShooterWithoutNetworkTest : public ShooterServerTest {
  protected:
    ShooterWithoutNetworkTest() : ShooterServerTest("no-such-interface") {}
};

TEST_F(ShooterWithoutNetworkTest, AsksForANetworkAndOpensNothing) {
    EXPECT_FALSE(udp->serverRunning);
    EXPECT_EQ(alerts, std::vector<std::string>{"PLEASE CONNECT TO A WIFI NETWORK"});
}

}  // namespace
