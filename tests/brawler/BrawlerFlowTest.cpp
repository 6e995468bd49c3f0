// The brawler scene on one device over loopback. The server is played by the test: its messages
// go straight to the network manager's handlers, from the server's endpoint or a stranger's, and
// what the device sends lands on a socket that stands in for the server. Some cases let the
// scene host with its own server instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FrameLoop.h"
#include "Loopback.h"
#include "SentToDevices.h"
#include "Transform.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "UtilsClass.h"
#include "Wire.h"
#include "World.h"
#include "WorldReading.h"
#include "automation/Probe.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerNetworkManager.h"
#include "brawler/BrawlerScene.h"
#include "brawler/ButtonChooseManager.h"
#include "brawler/CustomButtonEvent.h"
#include "brawler/FighterRoster.h"
#include "brawler/PlayerController.h"
#include "controls/CameraShake.h"
#include "log/Log.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace {

using namespace std::chrono_literals;
using GangFighter::NetworkManager;
using GangFighter::PlayerController;

const IPEndPoint kServer{testsupport::kLoopback, 45321};
// Another host on the network that sends as if it were the server.
const IPEndPoint kStranger{testsupport::kLoopbackNet + 9, 45321};
constexpr const char* kPong = "PONG:pong!!!:brawler";
constexpr const char* kJoined = "JOIN_SUCCESS:me:Ana:-8.5;0.05;-7:2";
constexpr const char* kOtherCame = "SPAWN_PLAYER:other:Bo:8.5;0.05;-7:1";
constexpr const char* kUnknownIdLine = "no fighter has that id";

// A server message, and whether a stranger sent it.
struct Incoming {
    std::string text;
    bool stranger = false;
};

// What the device stands on: the test's socket as a server that answered, the same before any
// answer, no network at all, or the scene's own server on a port of its own.
enum class Setup { ServerFound, NoServerYet, NoNetwork, OwnServer };

class BrawlerDevice {
  public:
    explicit BrawlerDevice(Setup setup = Setup::ServerFound)
        : network_(setup == Setup::NoNetwork ? "no-such-interface" : "lo") {
        engine::Log::SetQuiet(true);
        world.BeginBuild();
        GangFighter::BuildBrawlerScene(world);
        manager = world.FindObjectOfType<NetworkManager>();
        manager->serverPort = setup == Setup::OwnServer ? FreePort() : inbox.port();
        world.EndBuild();
        world.Frame(testsupport::kFrame);
        screens = GangFighter::CanvasManager::instance.get();
        screens->inputLogin->text = "Ana";
        screens->inputHostName->text = "Ana";
        GangFighter::ButtonChooseManager::instance->current_character = 2;
        if (setup == Setup::NoNetwork) return;
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] {
            return manager->udpClient->udpSocketState == UDPSocketState::CONNECTED;
        }));
        if (setup != Setup::ServerFound) return;
        Deliver({kPong});
        manager->myId = "me";
    }
    ~BrawlerDevice() {
        if (manager->udpClient) {
            manager->udpClient->serverRunning = false;
            manager->udpClient->disconnect();
        }
        engine::Log::SetQuiet(false);
    }
    BrawlerDevice(const BrawlerDevice&) = delete;
    BrawlerDevice& operator=(const BrawlerDevice&) = delete;

    void Deliver(const Incoming& message) {
        UDPEvent event(std::string(CallbackNameOf(message.text)), message.text);
        event.receivedFrom = message.stranger ? kStranger : kServer;
        const std::string_view name = event.name;
        if (name == "PONG") manager->OnPrintPongMsg(event);
        if (name == "JOIN_SUCCESS") manager->OnJoinGame(event);
        if (name == "SPAWN_PLAYER") manager->OnSpawnPlayer(event);
        if (name == "UPDATE_POS_AND_ROT") manager->OnUpdatePosAndRot(event);
        if (name == "UPDATE_PLAYER_DAMAGE") manager->OnUpdatePlayerDamage(event);
        if (name == "UPDATE_PLAYER_ANIMATOR") manager->OnUpdateAnim(event);
        if (name == "USER_DISCONNECTED") manager->OnUserDisconnected(event);
    }
    void DeliverAll(const std::vector<Incoming>& messages) {
        for (const Incoming& message : messages) Deliver(message);
        world.Frame(testsupport::kFrame);
    }
    /// Runs frames for `seconds` of the engine's clock, taking in what the device sends
    /// meanwhile (in game it sends every physics step, more than a socket holds).
    void Run(float seconds) {
        for (float t = 0.0f; t + testsupport::kFrame * 0.5f < seconds; t += testsupport::kFrame) {
            world.Frame(testsupport::kFrame);
            TakeIn(0ms);
        }
    }
    /// Forgets what the device sent so far.
    void Drain() {
        TakeIn(0ms);
        received_.clear();
    }
    /// What the device sent of the named messages since the last look, once the wire is
    /// quiet.
    std::vector<std::string> Sent(std::initializer_list<std::string_view> names) {
        TakeIn(300ms);
        std::vector<std::string> sent;
        for (std::string& text : received_)
            for (const std::string_view name : names)
                if (CallbackNameOf(text) == name) sent.push_back(text);
        received_.clear();
        return sent;
    }
    /// `text` with "<id>" for `joinId` and "<spawn>" for a spawn point of the arena.
    std::string WithPlaceholders(std::string text, const std::string& joinId) const {
        if (!joinId.empty())
            if (const std::size_t at = text.find(":" + joinId + ":"); at != std::string::npos)
                text.replace(at + 1, joinId.size(), "<id>");
        for (const engine::Vec3& point : manager->spawnPoints) {
            const std::string spawn = ":" + UtilsClass::Vector3ToString(point) + ":";
            if (const std::size_t at = text.find(spawn); at != std::string::npos)
                text.replace(at, spawn.size(), ":<spawn>:");
        }
        return text;
    }
    std::string Text(std::string_view name) const { return testsupport::TextIn(world, name); }
    bool Shown(std::string_view name) const { return testsupport::ShownIn(world, name); }
    /// The alert's text while it shows, else "".
    std::string Alert() const { return Shown("alertgameDialog") ? Text("alertDialogText") : ""; }
    static std::string Value(std::string_view name) {
        return engine::Probe::Get(name).value_or("(not published)");
    }
    PlayerController* Fighter(std::string_view id) {
        return GangFighter::FighterRoster::Of(world).Find(id);
    }
    GangFighter::CustomButtonEvent* PadButton(std::string_view name) {
        engine::GameObject* object = world.FindIncludingInactive(name);
        return object ? object->GetComponent<GangFighter::CustomButtonEvent>() : nullptr;
    }
    bool CameraShakes() const {
        engine::GameObject* camera = manager->camFollow.get();
        const auto* shake = camera ? camera->GetComponent<engine::CameraShake>() : nullptr;
        return shake && shake->shaking();
    }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    testsupport::Wire inbox;
    NetworkManager* manager = nullptr;
    GangFighter::CanvasManager* screens = nullptr;

  private:
    void TakeIn(std::chrono::milliseconds quiet) {
        while (const std::optional<testsupport::Delivery> next = inbox.Next(quiet))
            received_.push_back(next->text);
    }
    static int FreePort() {
        const testsupport::Wire probe;  // the port it was given is free once it closes
        return probe.port();
    }

    std::vector<std::string> received_;
};

// What the server's messages leave on a device: fighters, and with them the game screen, the
// own id, the camera and the health; and the other player's fighter.
constexpr const char* kFull = "HP 100 / 100";

struct FlowCase {
    const char* what;
    std::vector<Incoming> messages;
    int fighters;  // in the world, not only in the roster; none: the device is in its lobby
    const char* health = kFull;
    bool shaking = false;    // the game camera shakes
    int otherLook = -1;      // the look of the fighter "other"; -1: there is none
    float otherX = 8.5f;     // where it stands
    float otherZ = -7.0f;    //
    float otherTurn = 0.0f;  // the y of its rotation
    int unknownIdLines = 0;  // lines about ids without a fighter
};

void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.what;
}

class BrawlerFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BrawlerFlowTest, ServerMessagesMoveTheDevice) {
    const FlowCase& c = GetParam();
    BrawlerDevice device;
    device.DeliverAll(c.messages);
    const bool inGame = c.fighters > 0;
    EXPECT_EQ(device.world.FindObjectsOfType<PlayerController>().size(),
              static_cast<std::size_t>(c.fighters));
    EXPECT_EQ(BrawlerDevice::Value("brawler.fighters"), std::to_string(c.fighters));
    EXPECT_EQ(BrawlerDevice::Value("brawler.currentMenu"), inGame ? "game" : "lobby");
    EXPECT_EQ(BrawlerDevice::Value("brawler.inGame"), inGame ? "true" : "false");
    EXPECT_EQ(device.manager->local_player_id, inGame ? "me" : "");
    EXPECT_EQ(device.Text("txtHealth"), c.health);
    EXPECT_EQ(device.manager->camFollow.get() != nullptr, inGame);
    EXPECT_EQ(device.screens->lobbyCamera->activeSelf(), !inGame) << "one camera at a time";
    EXPECT_EQ(device.CameraShakes(), c.shaking);
    EXPECT_EQ(device.log.CountContaining(kUnknownIdLine), c.unknownIdLines);
    if (const PlayerController* own = device.Fighter("me")) {
        EXPECT_TRUE(own->isLocalPlayer);
        EXPECT_EQ(own->character_index, 2);
    }
    const PlayerController* other = device.Fighter("other");
    ASSERT_EQ(other != nullptr, c.otherLook >= 0);
    if (!other) return;
    EXPECT_FALSE(other->isLocalPlayer);
    EXPECT_EQ(other->character_index, c.otherLook);
    const engine::Vec3 at = other->transform().position();
    EXPECT_NEAR(at.x, c.otherX, 1e-3f);
    EXPECT_NEAR(at.z, c.otherZ, 1e-3f);
    EXPECT_NEAR(std::abs(other->transform().rotation().y), c.otherTurn, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrawlerFlowTest,
    ::testing::Values(
        FlowCase{.what = "the join makes the own fighter", .messages = {{kJoined}}, .fighters = 1},
        FlowCase{.what = "a repeated join makes nothing",
                 .messages = {{kJoined}, {kJoined}, {"JOIN_SUCCESS:me:Ana:0;0.05;0:1"}},
                 .fighters = 1},
        FlowCase{.what = "a join for another id makes nothing",
                 .messages = {{"JOIN_SUCCESS:else:Cy:-8.5;0.05;-7:0"}},
                 .fighters = 0},
        FlowCase{.what = "a join from a stranger makes nothing",
                 .messages = {{kJoined, true}},
                 .fighters = 0},
        FlowCase{.what = "a join at no place makes nothing",
                 .messages = {{"JOIN_SUCCESS:me:Ana:x;0;0:2"}, {"JOIN_SUCCESS:me:Ana:nan;0;0:2"}},
                 .fighters = 0},
        FlowCase{.what = "a spawn before the own fighter makes nothing",
                 .messages = {{kOtherCame}},
                 .fighters = 0},
        FlowCase{.what = "the other comes",
                 .messages = {{kJoined}, {kOtherCame}},
                 .fighters = 2,
                 .otherLook = 1},
        FlowCase{.what = "a spawn of the own or a known id makes nothing",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"SPAWN_PLAYER:me:Ana:0;0.05;0:0"},
                              {"SPAWN_PLAYER:other:Bo:0;0.05;0:2"}},
                 .fighters = 2,
                 .otherLook = 1},
        FlowCase{.what = "an unknown look is the first",
                 .messages = {{kJoined}, {"SPAWN_PLAYER:other:Bo:8.5;0.05;-7:7"}},
                 .fighters = 2,
                 .otherLook = 0},
        FlowCase{.what = "a spawn at no place makes nothing",
                 .messages = {{kJoined},
                              {"SPAWN_PLAYER:other:Bo:a;b;c:1"},
                              {"SPAWN_PLAYER:other:Bo:1;2:1"},
                              {"SPAWN_PLAYER:other:Bo:inf;0;0:1"},
                              {"SPAWN_PLAYER::Bo:1;0.05;1:1"}},
                 .fighters = 1},
        FlowCase{
            .what = "a move places and turns the other",
            .messages = {{kJoined}, {kOtherCame}, {"UPDATE_POS_AND_ROT:other:2;0.05;3:0;2;0;0"}},
            .fighters = 2,
            .otherLook = 1,
            .otherX = 2.0f,
            .otherZ = 3.0f,
            .otherTurn = 1.0f},
        FlowCase{.what = "bad moves and a zero rotation are dropped",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"UPDATE_POS_AND_ROT:other:a;0.05;3:0;0;0;1"},
                              {"UPDATE_POS_AND_ROT:other:2;0.05;3:0;0;0;0"},
                              {"UPDATE_POS_AND_ROT:other:2;0.05;3:0;0;1"},
                              {"UPDATE_POS_AND_ROT:other:nan;0.05;3:0;0;0;1"},
                              {"UPDATE_POS_AND_ROT:other:2;0.05;3:0;nan;0;1"}},
                 .fighters = 2,
                 .otherLook = 1},
        FlowCase{.what = "an unknown id is logged once",
                 .messages = {{kJoined},
                              {"UPDATE_POS_AND_ROT:ghost:2;0.05;3:0;0;0;1"},
                              {"UPDATE_POS_AND_ROT:ghost:2;0.05;3:0;0;0;1"},
                              {"UPDATE_PLAYER_ANIMATOR:ghost:IsWalk"},
                              {"UPDATE_PLAYER_DAMAGE:me:ghost:90"}},
                 .fighters = 1,
                 .unknownIdLines = 1},
        FlowCase{.what = "the own health takes the server count",
                 .messages = {{kJoined}, {kOtherCame}, {"UPDATE_PLAYER_DAMAGE:other:me:70"}},
                 .fighters = 2,
                 .health = "HP 70 / 100",
                 .shaking = true,
                 .otherLook = 1},
        FlowCase{.what = "a count that does not read is one hit",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"UPDATE_PLAYER_DAMAGE:other:me:70"},
                              {"UPDATE_PLAYER_DAMAGE:other:me:abc"}},
                 .fighters = 2,
                 .health = "HP 60 / 100",
                 .shaking = true,
                 .otherLook = 1},
        FlowCase{.what = "counts out of range or not whole are one hit each",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"UPDATE_PLAYER_DAMAGE:other:me:0"},
                              {"UPDATE_PLAYER_DAMAGE:other:me:101"},
                              {"UPDATE_PLAYER_DAMAGE:other:me:85.5"}},
                 .fighters = 2,
                 .health = "HP 70 / 100",
                 .shaking = true,
                 .otherLook = 1},
        FlowCase{.what = "a hit on the other shakes the camera too",
                 .messages = {{kJoined}, {kOtherCame}, {"UPDATE_PLAYER_DAMAGE:me:other:90"}},
                 .fighters = 2,
                 .shaking = true,
                 .otherLook = 1},
        FlowCase{.what = "the host leaves",
                 .messages = {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:other:true"}},
                 .fighters = 0},
        FlowCase{.what = "another leaves",
                 .messages = {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:other:false"}},
                 .fighters = 1},
        FlowCase{.what = "a leave with an odd flag or of nobody changes nothing",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"USER_DISCONNECTED:other:maybe"},
                              {"USER_DISCONNECTED:ghost:false"}},
                 .fighters = 2,
                 .otherLook = 1},
        FlowCase{.what = "the server no longer knows this player",
                 .messages = {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:me:false"}},
                 .fighters = 0},
        FlowCase{.what = "a stranger can neither move hurt add nor end",
                 .messages = {{kJoined},
                              {kOtherCame},
                              {"UPDATE_POS_AND_ROT:other:2;0.05;3:0;2;0;0", true},
                              {"UPDATE_PLAYER_DAMAGE:other:me:70", true},
                              {"SPAWN_PLAYER:third:Cy:1;0.05;1:0", true},
                              {"USER_DISCONNECTED:other:false", true},
                              {"USER_DISCONNECTED:other:true", true}},
                 .fighters = 2,
                 .otherLook = 1}),
    testsupport::NameFromWhat{});

// What a device sends for a join, a quit or a restart: exact datagrams, in order. "<id>" stands
// for the id of the device's latest join and "<spawn>" for one of the arena's spawn points.
enum class Action { Start, Join, JoinTwice, JoinAndWait, Quit, JoinAndQuit, Restart, Nothing };

struct SendCase {
    const char* what;
    Setup setup;
    bool host;  // this device runs the server half
    std::vector<Incoming> messages;
    Action action;
    std::vector<std::string> sent;
    const char* alert;  // the alert shown afterwards, or ""
};

void PrintTo(const SendCase& c, std::ostream* out) {
    *out << c.what;
}

class BrawlerSendsTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(BrawlerSendsTest, JoinQuitAndRestartSendWhatTheServerNeeds) {
    const SendCase& c = GetParam();
    BrawlerDevice device(c.setup);
    if (c.host) device.manager->udpClient->serverRunning = true;
    device.DeliverAll(c.messages);
    device.Drain();
    std::string joinId;
    auto join = [&] {
        device.screens->Join();
        if (!device.manager->myId.empty()) joinId = device.manager->myId;
        device.Run(0.3f);  // the copies go out
    };
    switch (c.action) {
        case Action::Start:
            device.screens->StartServer();
            device.Run(0.3f);
            break;
        case Action::Join:
            join();
            break;
        case Action::JoinTwice:
            join();
            join();
            break;
        case Action::JoinAndWait:
            join();
            EXPECT_TRUE(device.Shown("loadingImg"));
            device.Run(NetworkManager::kJoinWaitSeconds - 0.4f);
            EXPECT_EQ(device.Alert(), "") << "the answer may still come";
            device.Run(0.2f);
            EXPECT_FALSE(device.Shown("loadingImg"));
            EXPECT_EQ(device.manager->myId, "") << "a late answer makes no fighter";
            break;
        case Action::Quit:
            device.manager->OnApplicationQuit();
            break;
        case Action::JoinAndQuit:
            join();
            device.manager->OnApplicationQuit();
            break;
        case Action::Restart:
            device.manager->RestartGame();
            break;
        case Action::Nothing:
            break;
    }
    std::vector<std::string> sent = device.Sent({"JOIN", "disconnect", "PHISICS_DAMAGE"});
    for (std::string& text : sent) text = device.WithPlaceholders(text, joinId);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(device.Alert(), c.alert);
}

const std::vector<std::string> kJoin(4, "JOIN:<id>:Ana:<spawn>:2:brawler");
const std::vector<std::string> kLeave(4, "disconnect:me:false");
const std::vector<std::string> kHostLeave(4, "disconnect:me:true");

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrawlerSendsTest,
    ::testing::Values(
        SendCase{"no network starts no server",
                 Setup::NoNetwork,
                 false,
                 {},
                 Action::Start,
                 {},
                 "PLEASE CONNECT TO A WIFI NETWORK"},
        SendCase{"no network asks for one",
                 Setup::NoNetwork,
                 false,
                 {},
                 Action::Join,
                 {},
                 "PLEASE CONNECT TO ANY WIFI NETWORK"},
        SendCase{"no server asks for one",
                 Setup::NoServerYet,
                 false,
                 {},
                 Action::Join,
                 {},
                 "PLEASE START THE SERVER"},
        SendCase{"the join goes in copies", Setup::ServerFound, false, {}, Action::Join, kJoin, ""},
        SendCase{"a second tap while the join waits sends nothing",
                 Setup::ServerFound,
                 false,
                 {},
                 Action::JoinTwice,
                 kJoin,
                 ""},
        SendCase{"a tap with the own fighter sends nothing",
                 Setup::ServerFound,
                 false,
                 {{kJoined}},
                 Action::Join,
                 {},
                 ""},
        SendCase{"a join without an answer takes its record back",
                 Setup::ServerFound,
                 false,
                 {},
                 Action::JoinAndWait,
                 kJoin + std::vector<std::string>{"disconnect:<id>:false"},
                 "THE SERVER DID NOT ANSWER"},
        SendCase{"a quit without a fighter says nothing",
                 Setup::ServerFound,
                 false,
                 {},
                 Action::Quit,
                 {},
                 ""},
        SendCase{"a quit in game leaves in copies",
                 Setup::ServerFound,
                 false,
                 {{kJoined}, {kOtherCame}},
                 Action::Quit,
                 kLeave,
                 ""},
        SendCase{"the host quit says it hosts",
                 Setup::ServerFound,
                 true,
                 {{kJoined}},
                 Action::Quit,
                 kHostLeave,
                 ""},
        SendCase{"a quit while the join waits takes its record back",
                 Setup::ServerFound,
                 false,
                 {},
                 Action::JoinAndQuit,
                 kJoin + std::vector<std::string>(4, "disconnect:<id>:false"),
                 ""},
        SendCase{"a restart leaves once",
                 Setup::ServerFound,
                 false,
                 {{kJoined}, {kOtherCame}},
                 Action::Restart,
                 {"disconnect:me:false"},
                 ""},
        SendCase{"after the host left nothing is sent",
                 Setup::ServerFound,
                 false,
                 {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:other:true"}},
                 Action::Restart,
                 {},
                 ""},
        SendCase{"the host leaving sends nothing",
                 Setup::ServerFound,
                 false,
                 {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:other:true"}},
                 Action::Nothing,
                 {},
                 ""}),
    testsupport::NameFromWhat{});

// A server that does not answer a join is no longer taken for running: the device searches
// again and can join another one.
TEST(BrawlerJoin, AJoinWithoutAnAnswerSearchesAgain) {
    BrawlerDevice device;
    device.screens->Join();
    device.Run(NetworkManager::kJoinWaitSeconds + 0.2f);
    ASSERT_EQ(device.Alert(), "THE SERVER DID NOT ANSWER");
    device.screens->CloseAlertDialog();
    EXPECT_FALSE(device.manager->serverFound);
    EXPECT_EQ(device.Text("txtSearchServerStatus"), "PLEASE START SERVER");
    device.Drain();
    device.Run(1.5f);
    EXPECT_FALSE(device.Sent({"PING"}).empty());

    const IPEndPoint newServer = kStranger;
    device.DeliverAll({{kPong, true}});
    EXPECT_EQ(device.Text("txtSearchServerStatus"), "------- server is running -------");
    device.screens->Join();
    device.Run(0.2f);
    device.DeliverAll({{"JOIN_SUCCESS:" + device.manager->myId + ":Ana:-8.5;0.05;-7:2", true}});
    EXPECT_EQ(BrawlerDevice::Value("brawler.inGame"), "true");
    EXPECT_EQ(device.manager->discovery().server(), newServer);
}

// What is in the name field, and the name the join carries.
TEST(BrawlerJoin, TheJoinCarriesTheCleanName) {
    struct NameCase {
        const char* typed;
        const char* sent;  // "" for "Fighter" and three digits
    };
    for (const NameCase& n :
         {NameCase{"Ana", "Ana"}, NameCase{"A:n:a", "Ana"}, NameCase{"  Ana  ", "Ana"},
          NameCase{"", ""}, NameCase{" : ", ""}, NameCase{"B\xc3\xb6 b\x7f", "B b"},
          NameCase{"abcdefghijklmnopqrst", "abcdefghijklmnop"}}) {
        SCOPED_TRACE(n.typed);
        BrawlerDevice device;
        device.screens->inputLogin->text = n.typed;
        device.Drain();
        device.screens->Join();
        const std::vector<std::string> sent = device.Sent({"JOIN"});
        ASSERT_FALSE(sent.empty());
        const std::string join = device.WithPlaceholders(sent.front(), device.manager->myId);
        const std::string_view head = "JOIN:<id>:";
        const std::string_view tail = ":<spawn>:2:brawler";
        ASSERT_TRUE(join.starts_with(head) && join.ends_with(tail)) << join;
        const std::string name = join.substr(head.size(), join.size() - head.size() - tail.size());
        if (*n.sent) {
            EXPECT_EQ(name, n.sent);
        } else {
            EXPECT_EQ(name.size(), 10u) << name;
            EXPECT_TRUE(name.starts_with("Fighter") &&
                        name.find_first_not_of("0123456789", 7) == std::string::npos)
                << name;
        }
    }
}

// In game the pings watch the server: the eleventh unanswered one in a row ends the game, and
// any sign of the server it joined starts the count again; another server's answer does not.
TEST(BrawlerWatch, ElevenUnansweredPingsReturnToTheLobby) {
    struct Sign {
        Incoming message;
        bool counts;
    };
    for (const Sign& sign :
         {Sign{{kPong}, true}, Sign{{"UPDATE_POS_AND_ROT:other:2;0.05;3:0;0;0;1"}, true},
          Sign{{"UPDATE_PLAYER_ANIMATOR:other:IsWalk"}, true}, Sign{{kPong, true}, false}}) {
        SCOPED_TRACE(sign.message.text + (sign.message.stranger ? " from a stranger" : ""));
        BrawlerDevice device;
        device.DeliverAll({{kJoined}, {kOtherCame}});
        device.Run(8.0f);
        device.DeliverAll({sign.message});
        device.Run(sign.counts ? 8.0f : 2.0f);
        EXPECT_EQ(BrawlerDevice::Value("brawler.inGame"), "true") << "ten pings at most";
        device.Drain();
        device.Run(sign.counts ? 4.5f : 2.5f);
        EXPECT_EQ(BrawlerDevice::Value("brawler.inGame"), "false");
        EXPECT_EQ(BrawlerDevice::Value("brawler.currentMenu"), "lobby");
        EXPECT_EQ(BrawlerDevice::Value("brawler.fighters"), "0");
        EXPECT_EQ(device.Sent({"disconnect"}), std::vector<std::string>{"disconnect:me:false"});
    }
}

// A join made soon after the last game ended waits its own five seconds for its answer.
TEST(BrawlerJoin, AJoinSoonAfterAGameWaitsItsOwnTime) {
    BrawlerDevice device;
    auto joined = [&] {
        return Incoming{"JOIN_SUCCESS:" + device.manager->myId + ":Ana:-8.5;0.05;-7:2"};
    };
    device.screens->Join();
    device.Run(0.5f);
    device.DeliverAll({joined(), {"USER_DISCONNECTED:host:true"}, {kPong}});
    ASSERT_EQ(BrawlerDevice::Value("brawler.currentMenu"), "lobby");
    device.Run(2.0f);
    device.screens->Join();
    ASSERT_FALSE(device.manager->myId.empty());
    device.Run(4.0f);  // past the first join's five seconds
    EXPECT_EQ(device.Alert(), "");
    EXPECT_TRUE(device.Shown("loadingImg"));
    device.DeliverAll({joined()});
    EXPECT_EQ(BrawlerDevice::Value("brawler.inGame"), "true");
    EXPECT_FALSE(device.Shown("loadingImg"));
}

// The host's start opens its own server half and joins it before its own server answered any
// ping; on a network where another device's server answers, it opens nothing.
TEST(BrawlerHosting, TheHostJoinsItsOwnServerBeforeAnyPong) {
    BrawlerDevice device(Setup::OwnServer);
    ASSERT_FALSE(device.manager->serverFound);
    device.screens->StartServer();
    ASSERT_TRUE(device.manager->udpClient->serverRunning);
    // Whether a PONG had come in the frames before the one that joined (the join itself
    // takes its answer's sender as the server found).
    bool foundBeforeTheJoin = false;
    EXPECT_TRUE(testsupport::FrameUntil(device.world, [&] {
        if (BrawlerDevice::Value("brawler.inGame") == "true") return true;
        foundBeforeTheJoin = device.manager->serverFound;
        return false;
    }));
    EXPECT_FALSE(foundBeforeTheJoin) << "the join waited for a PONG";
    EXPECT_EQ(BrawlerDevice::Value("brawler.isHost"), "true");
    EXPECT_EQ(BrawlerDevice::Value("brawler.fighters"), "1");
    EXPECT_EQ(device.manager->local_player_id, device.manager->myId);
    EXPECT_EQ(device.Text("txtHealth"), kFull);
    EXPECT_EQ(device.Alert(), "");
}

// Another device joins the host's game and moves there; the host's quit tells it that the game
// has gone.
TEST(BrawlerHosting, AnotherDeviceJoinsMovesAndHearsTheHostLeave) {
    BrawlerDevice device(Setup::OwnServer);
    device.screens->StartServer();
    ASSERT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return BrawlerDevice::Value("brawler.inGame") == "true"; }));
    const std::string host = device.manager->local_player_id;

    const UdpSocket other = UdpSocket::Bind({testsupport::kLoopbackNet + 2, 0}, {});
    const IPEndPoint server{testsupport::kLoopback,
                            static_cast<std::uint16_t>(device.manager->serverPort)};
    std::vector<std::string> heard;
    auto send = [&](std::string_view text) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        other.SendTo(bytes, server);
    };
    auto listen = [&] {
        std::vector<std::uint8_t> buffer(kMaxUdpPayload);
        while (const std::optional<UdpSocket::Datagram> got = other.ReceiveFrom(buffer)) {
            const std::string text(buffer.begin(), buffer.begin() + got->size);
            const std::string_view name = CallbackNameOf(text);
            if (name != "UPDATE_POS_AND_ROT" && name != "UPDATE_PLAYER_ANIMATOR" && name != "PONG")
                heard.push_back(text);
        }
    };
    send("JOIN:other:Bo:8.5;0.05;-7:1:brawler");
    EXPECT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return BrawlerDevice::Value("brawler.fighters") == "2"; }));
    send("POS_AND_ROT:other:2;0.05;3:0;0;0;1");
    EXPECT_TRUE(testsupport::FrameUntil(device.world, [&] {
        const PlayerController* fighter = device.Fighter("other");
        return fighter && std::abs(fighter->transform().position().x - 2.0f) < 1e-3f;
    }));
    EXPECT_EQ(device.Fighter("other")->character_index, 1);
    device.Run(0.5f);  // the copies of one-off messages go out
    listen();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "JOIN_SUCCESS:other:Bo:8.5;0.05;-7:1");
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [&](const std::string& text) {
                                return text.starts_with("SPAWN_PLAYER:" + host + ":Ana:") &&
                                       text.ends_with(":2");
                            }),
              std::count(heard.begin(), heard.end(), heard.front()))
        << "the host's fighter comes with the answer, as often";

    heard.clear();
    device.world.EndAll();
    testsupport::FrameUntil(device.world, [&] {
        listen();
        return heard.size() >= 3;
    });
    EXPECT_EQ(heard.size(), 3u);
    for (const std::string& text : heard) EXPECT_EQ(text, "USER_DISCONNECTED:" + host + ":true");
}

TEST(BrawlerHosting, AnotherDevicesServerKeepsTheStartClosed) {
    BrawlerDevice device;
    device.Drain();
    device.screens->StartServer();
    device.Run(0.3f);
    EXPECT_EQ(device.Alert(), "SERVER ALREADY RUNNING ON NETWORK!");
    EXPECT_FALSE(device.manager->udpClient->serverRunning);
    EXPECT_EQ(device.Sent({"JOIN"}), std::vector<std::string>{});
}

// The on-screen controls show in game only, steer the own fighter there, and without an own
// fighter a press does nothing.
TEST(BrawlerPad, TheButtonsSteerTheOwnFighterInGameOnly) {
    BrawlerDevice device;
    GangFighter::CustomButtonEvent* up = device.PadButton("up");
    GangFighter::CustomButtonEvent* left = device.PadButton("left");
    GangFighter::CustomButtonEvent* punch = device.PadButton("punch");
    ASSERT_TRUE(up && left && punch);
    EXPECT_FALSE(device.Shown("mobileButtons"));
    EXPECT_FALSE(device.Shown("mobileControlRig"));
    punch->OnPointDown();
    up->OnPointDown();
    device.Run(0.2f);
    punch->OnPointUp();
    up->OnPointUp();
    EXPECT_EQ(device.Sent({"POS_AND_ROT", "ANIMATION"}), std::vector<std::string>{});

    device.DeliverAll({{kJoined}});
    EXPECT_TRUE(device.Shown("mobileButtons"));
    EXPECT_TRUE(device.Shown("mobileControlRig"));
    PlayerController* own = device.Fighter("me");
    ASSERT_NE(own, nullptr);
    device.Run(0.5f);  // it settles on the floor
    const engine::Vec3 from = own->transform().position();
    const engine::Quat facing = own->transform().rotation();

    struct Steer {
        GangFighter::CustomButtonEvent* button;
        float h;
        float v;
    };
    for (const Steer& s : {Steer{up, 0.0f, 1.0f}, Steer{left, -1.0f, 0.0f}}) {
        SCOPED_TRACE(s.button->gameObject().name);
        s.button->OnPointDown();
        device.Run(0.5f);
        EXPECT_EQ(own->h, s.h);
        EXPECT_EQ(own->v, s.v);
        s.button->OnPointUp();
        device.Run(0.1f);
        EXPECT_EQ(own->h, 0.0f);
        EXPECT_EQ(own->v, 0.0f);
    }
    const engine::Vec3 to = own->transform().position();
    EXPECT_GT(glm::length(glm::vec2(to.x - from.x, to.z - from.z)), 1.0f) << "half a second on";
    EXPECT_LT(std::abs(glm::dot(facing, own->transform().rotation())), 0.99f) << "it turned";

    // The own fighter gone, the buttons reach nobody.
    device.world.Destroy(own->gameObject());
    device.world.Frame(testsupport::kFrame);
    device.Drain();
    up->OnPointDown();
    punch->OnPointDown();
    device.Run(0.2f);
    up->OnPointUp();
    punch->OnPointUp();
    EXPECT_EQ(device.Sent({"POS_AND_ROT", "ANIMATION"}), std::vector<std::string>{});

    device.manager->RestartGame();
    device.world.Frame(testsupport::kFrame);
    EXPECT_FALSE(device.Shown("mobileButtons"));
    EXPECT_FALSE(device.Shown("mobileControlRig"));
}

// A joiner that came in on top of a fighter already there moves to the freest spawn point
// before the physics can push the two apart (which flung them across the arena); a fighter
// beside it, or one that arrives later, moves nobody.
TEST(BrawlerJoin, AJoinerOnTopOfAFighterStepsAside) {
    auto floorGap = [](const engine::Vec3& a, const engine::Vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    BrawlerDevice device;
    device.DeliverAll({{kJoined}, {kOtherCame}});
    PlayerController* own = device.Fighter("me");
    ASSERT_NE(own, nullptr);
    EXPECT_LT(floorGap(own->transform().position(), {-8.5f, 0.0f, -7.0f}), 0.1f)
        << "a fighter at another spawn point leaves it room";

    device.DeliverAll({{"SPAWN_PLAYER:second:Cy:-8.5;0.05;-7:0"}});
    device.Drain();
    device.Run(1.0f);
    EXPECT_LT(floorGap(own->transform().position(), {-8.5f, 0.0f, 9.0f}), 0.1f)
        << "the spawn point farthest from both other fighters";
    EXPECT_LT(floorGap(device.Fighter("second")->transform().position(), {-8.5f, 0.0f, -7.0f}),
              0.1f);
    const std::vector<std::string> moves = device.Sent({"POS_AND_ROT"});
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.back().starts_with("POS_AND_ROT:me:-8.5;")) << moves.back();
    EXPECT_NE(moves.back().find(";9"), std::string::npos) << moves.back();

    device.Run(1.0f);
    const engine::Vec3 before = own->transform().position();
    device.DeliverAll({{"SPAWN_PLAYER:late:Di:-8.5;0.05;9:1"}});
    device.Run(0.2f);
    // Pushed a little, until the joiner's own device moves it off, but not sent away.
    EXPECT_LT(floorGap(own->transform().position(), before), 1.0f)
        << "a later joiner steps aside on its own device";
}

// A hit on another fighter shakes the camera but leaves the screen clear; a hit on the own one
// flashes it red.
TEST(BrawlerPad, TheOwnHitFlashesRed) {
    BrawlerDevice device;
    device.DeliverAll({{kJoined}, {kOtherCame}});
    const engine::Image* flash = device.screens->damageImage.get();
    ASSERT_NE(flash, nullptr);
    device.DeliverAll({{"UPDATE_PLAYER_DAMAGE:me:other:90"}});
    EXPECT_EQ(flash->color.a, 0.0f);
    device.DeliverAll({{"UPDATE_PLAYER_DAMAGE:other:me:90"}});
    EXPECT_GT(flash->color.a, 0.0f);
    EXPECT_GT(flash->color.r, flash->color.g);
}

}  // namespace
