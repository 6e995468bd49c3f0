// The shooter scene on one device over loopback. The server is played by the test: its messages
// go straight to the network manager's handlers, from the server's endpoint or a stranger's, and
// what the device sends lands on a socket that stands in for the server. One case lets the
// scene host with its own server instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FrameLoop.h"
#include "Loopback.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "Wire.h"
#include "World.h"
#include "WorldReading.h"
#include "audio/AudioOutput.h"
#include "automation/Probe.h"
#include "log/Log.h"
#include "shooter2d/ButtonChooseManager.h"
#include "shooter2d/CustomButtonEvent.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterMessages.h"
#include "shooter2d/ShooterNetworkManager.h"
#include "shooter2d/ShooterScene.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace {

using namespace std::chrono_literals;
using Shooter2D::Player2DManager;
using Shooter2D::ShooterNetworkManager;

const IPEndPoint kServer{testsupport::kLoopback, 45311};
// Another host on the network that sends as if it were the server.
const IPEndPoint kStranger{testsupport::kLoopbackNet + 9, 45311};
constexpr const char* kPong = "PONG:pong!!!:shooter";
constexpr const char* kJoined = "JOIN_SUCCESS:me:Ana:2:0";
constexpr const char* kOtherCame = "SPAWN_PLAYER:other:Bo:3:1";

// A server message, and whether a stranger sent it.
struct Incoming {
    const char* text;
    bool stranger = false;
};

class ShooterDevice {
  public:
    /// With `fakeServer` the test's socket is the server and a PONG from it is in; without, the
    /// scene's own server half may open on a port of its own.
    explicit ShooterDevice(bool fakeServer = true) : network_("lo") {
        engine::Log::SetQuiet(true);
        world.BeginBuild();
        Shooter2D::BuildShooterScene(world);
        manager = world.FindObjectOfType<ShooterNetworkManager>();
        manager->serverPort = fakeServer ? inbox.port() : FreePort();
        world.EndBuild();
        world.Frame(testsupport::kFrame);
        screens = Shooter2D::ShooterCanvasManager::instance.get();
        EXPECT_TRUE(testsupport::FrameUntil(world, [&] {
            return manager->udpClient->udpSocketState == UDPSocketState::CONNECTED;
        }));
        screens->inputLogin->text = "Ana";
        Shooter2D::ButtonChooseManager::instance->currentAvatar = 2;
        if (!fakeServer) return;
        Deliver({kPong});
        manager->myId = "me";
    }
    ~ShooterDevice() {
        if (manager->udpClient) manager->udpClient->disconnect();
        engine::Log::SetQuiet(false);
    }

    void Deliver(const Incoming& message) {
        UDPEvent event(std::string(CallbackNameOf(message.text)), message.text);
        event.receivedFrom = message.stranger ? kStranger : kServer;
        const std::string_view name = event.name;
        if (name == "PONG") manager->OnPrintPongMsg(event);
        if (name == "JOIN_SUCCESS") manager->OnJoinGame(event);
        if (name == "SPAWN_PLAYER") manager->OnSpawnPlayer(event);
        if (name == "RESPAWN_PLAYER") manager->OnRespawnPlayer(event);
        if (name == "UPDATE_POS_AND_ROT") manager->OnUpdatePosAndRot(event);
        if (name == "UPDATE_PLAYER_ANIMATOR") manager->OnUpdateAnim(event);
        if (name == "UPDATE_PLAYER_DAMAGE") manager->OnUpdatePlayerDamage(event);
        if (name == "GAME_OVER") manager->OnGameOver(event);
        if (name == "USER_DISCONNECTED") manager->OnUserDisconnected(event);
    }
    void DeliverAll(const std::vector<Incoming>& messages) {
        for (const Incoming& message : messages) Deliver(message);
        world.Frame(testsupport::kFrame);
    }
    /// Everything the device sent until the wire stays quiet, discovery aside.
    std::vector<std::string> Sent(std::chrono::milliseconds quiet = 300ms) {
        std::vector<std::string> sent;
        while (const std::optional<testsupport::Delivery> next = inbox.NextExcept("PING", quiet))
            sent.push_back(next->text);
        return sent;
    }
    /// The next datagram named `name`, skipping others and running frames meanwhile.
    std::string NextNamed(std::string_view name) {
        std::string found = "(nothing)";
        testsupport::FrameUntil(world, [&] {
            while (const std::optional<testsupport::Delivery> next = inbox.Next(0ms)) {
                if (CallbackNameOf(next->text) == name) {
                    found = next->text;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    std::string Text(std::string_view name) const { return testsupport::TextIn(world, name); }
    bool Shown(std::string_view name) const { return testsupport::ShownIn(world, name); }
    static std::string Value(std::string_view name) {
        return engine::Probe::Get(name).value_or("(not published)");
    }
    int Plays(std::string_view clip) { return world.audio().playCount(std::string(clip)); }
    Player2DManager* Gunner(std::string_view id) {
        const auto found = manager->networkPlayers.find(id);
        return found == manager->networkPlayers.end() ? nullptr : found->second.get();
    }
    Shooter2D::CustomButtonEvent* PadButton(std::string_view name) {
        engine::GameObject* object = world.FindIncludingInactive(name);
        return object ? object->GetComponent<Shooter2D::CustomButtonEvent>() : nullptr;
    }

    testsupport::LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    testsupport::Wire inbox;
    ShooterNetworkManager* manager = nullptr;
    Shooter2D::ShooterCanvasManager* screens = nullptr;

  private:
    static int FreePort() {
        const testsupport::Wire probe;  // the port it was given is free once it closes
        return probe.port();
    }
};

// What the server's messages leave on a client: gunners, flags, screen, healths and the alert.
struct FlowCase {
    const char* what;
    std::vector<Incoming> messages;
    int gunners;  // in the world, not only in the table
    const char* isGameOver;
    bool serverFound;
    const char* localId;
    int currentMenu;
    int localHealth;
    int networkHealth;
    const char* alert;    // the alert's text when it is shown, else "" (only its button closes it)
    const char* summary;  // the line under it
};

class ShooterFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ShooterFlowTest, ServerMessagesMoveTheDevice) {
    const FlowCase& c = GetParam();
    ShooterDevice device;
    device.DeliverAll(c.messages);
    EXPECT_EQ(device.world.FindObjectsOfType<Player2DManager>().size(),
              static_cast<std::size_t>(c.gunners));
    EXPECT_EQ(ShooterDevice::Value("shooter.isGameOver"), c.isGameOver);
    EXPECT_EQ(device.manager->serverFound, c.serverFound);
    EXPECT_EQ(device.manager->local_player_id, c.localId);
    EXPECT_EQ(ShooterDevice::Value("shooter.currentMenu"), std::to_string(c.currentMenu));
    EXPECT_EQ(ShooterDevice::Value("shooter.health.local"), std::to_string(c.localHealth));
    EXPECT_EQ(ShooterDevice::Value("shooter.health.network"), std::to_string(c.networkHealth));
    const bool alertShown = device.Shown("alertgameDialog");
    EXPECT_EQ(alertShown ? device.Text("alertDialogText") : "", c.alert);
    if (*c.summary) {
        EXPECT_EQ(device.Text("txtRoundSummary").rfind(c.summary, 0), 0u);
    }
}

const Incoming kFromStranger[] = {
    {kPong, true},
    {"JOIN_SUCCESS:me:Ana:2:0", true},
    {"SPAWN_PLAYER:other:Bo:3:1", true},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShooterFlowTest,
    ::testing::Values(
        FlowCase{"JoinAndTheOther",
                 {{kJoined}, {kOtherCame}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"AStrangersJoinMakesNothing",
                 {kFromStranger[0], kFromStranger[1], kFromStranger[2]},
                 0,
                 "false",
                 true,
                 "",
                 0,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"AStrangerCannotHurtOrEnd",
                 {{kJoined},
                  {kOtherCame},
                  {"UPDATE_PLAYER_DAMAGE:me:10", true},
                  {"GAME_OVER:me", true},
                  {"USER_DISCONNECTED:other:true", true}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"ASecondJoinOrSpawnMakesNoSecondGunner",
                 {{kJoined},
                  {kOtherCame},
                  {"JOIN_SUCCESS:me:Ana:2:1"},
                  {kOtherCame},
                  {"SPAWN_PLAYER:me:Ana:2:0"},
                  {"SPAWN_PLAYER:other:Bo:4:0"}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"AJoinForAnotherIdIsNotMine",
                 {{"JOIN_SUCCESS:else:Cy:1:1"}},
                 0,
                 "false",
                 true,
                 "",
                 0,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"HealthOfBoth",
                 {{kJoined},
                  {kOtherCame},
                  {"UPDATE_PLAYER_DAMAGE:me:90"},
                  {"UPDATE_PLAYER_DAMAGE:other:80"},
                  {"UPDATE_PLAYER_DAMAGE:ghost:10"},
                  {"UPDATE_PLAYER_DAMAGE:other:abc"},
                  {"UPDATE_PLAYER_DAMAGE:other:-5"}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 90,
                 80,
                 "",
                 ""},
        FlowCase{"IDie",
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:me"}},
                 0,
                 "true",
                 true,
                 "me",
                 0,
                 100,
                 100,
                 "YOU LOSE!!!",
                 "Bo shot Ana"},
        FlowCase{"TheOtherDies",
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:other"}},
                 0,
                 "true",
                 true,
                 "me",
                 0,
                 100,
                 100,
                 "YOU WIN!!!",
                 "Ana shot Bo"},
        FlowCase{"TheRespawnStandsAgain",
                 {{kJoined},
                  {kOtherCame},
                  {"GAME_OVER:me"},
                  {"RESPAWN_PLAYER:me:Ana:2:0"},
                  {"RESPAWN_PLAYER:me:Ana:2:0"},
                  {kOtherCame}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 100,
                 100,
                 "YOU LOSE!!!",
                 ""},
        FlowCase{"AGameOverForNoGunnerIsIgnored",
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:ghost"}},
                 2,
                 "false",
                 true,
                 "me",
                 1,
                 100,
                 100,
                 "",
                 ""},
        FlowCase{"TheOtherLeavesAfterTheEnd",
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:other"}, {"USER_DISCONNECTED:other:false"}},
                 0,
                 "false",
                 false,
                 "",
                 0,
                 100,
                 100,
                 "YOU WIN!!!",
                 ""},
        FlowCase{"TheHostLeavesMidGame",
                 {{kJoined}, {kOtherCame}, {"USER_DISCONNECTED:other:true"}},
                 0,
                 "false",
                 false,
                 "",
                 0,
                 100,
                 100,
                 "YOU WIN!!!",
                 ""},
        FlowCase{"ALeaveWithAnOddFlagClearsAlike",
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:me"}, {"USER_DISCONNECTED:other:maybe"}},
                 0,
                 "false",
                 false,
                 "",
                 0,
                 100,
                 100,
                 "YOU LOSE!!!",
                 ""}),
    [](const auto& param) { return std::string(param.param.what); });

// What Play and the quit send, after the messages: exact datagrams, in order.
struct SendCase {
    const char* what;
    bool host;  // this device runs the server half
    std::vector<Incoming> messages;
    bool quit;  // the quit, else Play
    std::vector<std::string> sent;
    const char* firstSent;  // with Play: what goes first (copies may follow), else ""
};

class ShooterSendsTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(ShooterSendsTest, PlayAndQuitSendWhatTheTableNeeds) {
    const SendCase& c = GetParam();
    ShooterDevice device;
    if (c.host) device.manager->udpClient->serverRunning = true;
    device.DeliverAll(c.messages);
    device.Sent(50ms);  // what the messages made the device send
    if (c.quit) {
        device.manager->OnApplicationQuit();
        EXPECT_EQ(device.Sent(), c.sent);
    } else {
        device.screens->Play();
        device.world.Frame(testsupport::kFrame);
        const std::vector<std::string> sent = device.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), c.firstSent);
        for (const std::string& text : sent) EXPECT_EQ(text, c.firstSent) << "only copies follow";
    }
    device.manager->udpClient->serverRunning = false;
}

const std::vector<std::string> kLeave(4, "disconnect:me:false");
const std::vector<std::string> kHostLeave(4, "disconnect:me:true");

INSTANTIATE_TEST_SUITE_P(
    Cases, ShooterSendsTest,
    ::testing::Values(
        SendCase{"PlayJoins", false, {}, false, {}, "JOIN_GAME:me:Ana:2:shooter"},
        SendCase{"PlayAfterTheEndRespawns",
                 false,
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:me"}},
                 false,
                 {},
                 "RESPAWN:me:Ana:2"},
        SendCase{
            "PlayAfterALeaveJoinsAnew",
            false,
            {{kJoined}, {kOtherCame}, {"GAME_OVER:me"}, {"USER_DISCONNECTED:other:true"}, {kPong}},
            false,
            {},
            "JOIN_GAME:me:Ana:2:shooter"},
        SendCase{"QuitFromTheLobbyUnjoinedSaysNothing", false, {}, true, {}, ""},
        SendCase{"QuitInAGame", false, {{kJoined}, {kOtherCame}}, true, kLeave, ""},
        SendCase{"QuitFromTheLobbyAfterTheEnd",
                 false,
                 {{kJoined}, {kOtherCame}, {"GAME_OVER:other"}},
                 true,
                 kLeave,
                 ""},
        SendCase{"QuitAfterTheTableWentSaysNothing",
                 false,
                 {{kJoined}, {"USER_DISCONNECTED:other:false"}},
                 true,
                 {},
                 ""},
        SendCase{"TheHostQuitsFromTheLobby", true, {}, true, kHostLeave, ""},
        SendCase{"TheHostQuitsInAGame", true, {{kJoined}}, true, kHostLeave, ""}),
    [](const auto& param) { return std::string(param.param.what); });

// What is typed in the name field, and the name the join carries.
TEST(ShooterName, TheJoinCarriesTheCleanName) {
    struct NameCase {
        const char* typed;
        const char* sent;
    };
    for (const NameCase& n :
         {NameCase{"Ana", "Ana"}, NameCase{"A:n:a", "Ana"}, NameCase{"", "Player"},
          NameCase{" : ", "Player"}, NameCase{"B\xc3\xb6 b\x7f", "B b"},
          NameCase{"abcdefghijklmnopqrst", "abcdefghijklmnop"}}) {
        SCOPED_TRACE(n.typed);
        ShooterDevice device;
        engine::InputField& field = *device.screens->inputLogin;
        field.text.clear();
        field.Focus();
        field.Type(n.typed);
        device.world.Frame(testsupport::kFrame);
        EXPECT_EQ(field.text.find(':'), std::string::npos) << "a ':' never shows";
        device.screens->Play();
        EXPECT_EQ(device.NextNamed("JOIN_GAME"),
                  "JOIN_GAME:me:" + std::string(n.sent) + ":2:shooter");
        EXPECT_EQ(Shooter2D::CleanPlayerName(n.sent), n.sent) << "the server keeps it as sent";
    }
}

// Two on-screen buttons held: letting one go leaves the other in charge.
TEST(ShooterPad, ReleasingOneOfTwoButtonsKeepsThePad) {
    ShooterDevice device;
    device.DeliverAll({{kJoined}});
    Player2DManager* gunner = device.Gunner("me");
    Shooter2D::CustomButtonEvent* left = device.PadButton("left");
    Shooter2D::CustomButtonEvent* right = device.PadButton("right");
    ASSERT_TRUE(gunner && left && right);
    left->OnPointDown();
    right->OnPointDown();
    left->OnPointUp();
    device.world.Frame(testsupport::kFrame);
    EXPECT_TRUE(gunner->onMobileButton);
    EXPECT_EQ(gunner->h, 1.0f);
    right->OnPointUp();
    device.world.Frame(testsupport::kFrame);
    EXPECT_FALSE(gunner->onMobileButton);
    EXPECT_EQ(gunner->h, 0.0f);
}

// This device's bullet hits the other gunner: the hit marker and sound; then its own gunner is
// hurt: the red flash and the hurt sound, once per fall of health.
TEST(ShooterEffects, HitMarkerOnMyHitFlashOnMyHurt) {
    ShooterDevice device;
    device.DeliverAll({{kJoined}, {kOtherCame}});
    Player2DManager* mine = device.Gunner("me");
    ASSERT_NE(mine, nullptr);
    const engine::Vec3 at = mine->transform().position();
    // The other gunner stands two units to the right, where the gun points.
    const std::string move = "UPDATE_POS_AND_ROT:other:" + std::to_string(at.x + 2.0f) + ";" +
                             std::to_string(at.y) + ";0:0;0;0;1";
    device.DeliverAll({{move.c_str()}});
    EXPECT_FALSE(device.Shown("hitMarker"));
    Shooter2D::CustomButtonEvent* attack = device.PadButton("attack");
    ASSERT_NE(attack, nullptr);
    attack->OnPointDown();
    EXPECT_EQ(device.NextNamed("DAMAGE"), "DAMAGE:other");
    attack->OnPointUp();
    EXPECT_TRUE(device.Shown("hitMarker"));
    EXPECT_GE(device.Plays("shooter.hit"), 1);
    EXPECT_EQ(device.Plays("shooter.hurt"), 0);

    struct HurtCase {
        const char* message;
        int hurts;  // hurt sounds so far
    };
    for (const HurtCase& h :
         {HurtCase{"UPDATE_PLAYER_DAMAGE:other:90", 0}, HurtCase{"UPDATE_PLAYER_DAMAGE:me:90", 1},
          HurtCase{"UPDATE_PLAYER_DAMAGE:me:90", 1}, HurtCase{"UPDATE_PLAYER_DAMAGE:me:80", 2}}) {
        SCOPED_TRACE(h.message);
        device.DeliverAll({{h.message}});
        EXPECT_EQ(device.Plays("shooter.hurt"), h.hurts);
    }
    EXPECT_GT(device.screens->damageImage->color.a, 0.0f);
}

// Nobody answered after the host left: the next Play hosts with the scene's own server, which
// answers the join, and the device stands in its own game; after another player's leave it joins
// its own server anew.
TEST(ShooterHosting, PlayWithNobodyToAnswerHosts) {
    ShooterDevice device(false);
    ASSERT_FALSE(device.manager->serverFound);
    device.screens->Play();
    EXPECT_FALSE(device.manager->myId.empty()) << "a host that quits before its join names itself";
    EXPECT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return ShooterDevice::Value("shooter.inGame") == "true"; }));
    EXPECT_EQ(ShooterDevice::Value("shooter.isHost"), "true");
    EXPECT_FALSE(device.manager->myId.empty());
    EXPECT_EQ(device.manager->local_player_id, device.manager->myId);
    EXPECT_EQ(ShooterDevice::Value("shooter.currentMenu"), "1");

    // A second device joins the own server and leaves: its leave empties the table, and the
    // relay sends this device back to the lobby; found again by the own server's answer, the
    // next Play joins anew.
    const UdpSocket other = UdpSocket::Bind({testsupport::kLoopbackNet + 2, 45312}, {});
    const IPEndPoint server{testsupport::kLoopback,
                            static_cast<std::uint16_t>(device.manager->serverPort)};
    auto send = [&](std::string_view text) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        other.SendTo(bytes, server);
    };
    send("JOIN_GAME:other:Bo:3:shooter");
    EXPECT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return ShooterDevice::Value("shooter.fighters") == "2"; }));
    send("disconnect:other:false");
    EXPECT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return ShooterDevice::Value("shooter.inGame") == "false"; }));
    EXPECT_TRUE(testsupport::FrameUntil(device.world, [&] { return device.manager->serverFound; }));
    device.screens->Play();
    EXPECT_TRUE(testsupport::FrameUntil(
        device.world, [&] { return ShooterDevice::Value("shooter.inGame") == "true"; }));
    EXPECT_EQ(ShooterDevice::Value("shooter.isHost"), "true");
}

}  // namespace
