// Every game server, fed with events as its server half makes them and watched on one wire that
// plays all the devices: a datagram that names a player acts only from that player's own
// endpoint, a leave carries the server's own host flag, and a server answers and records only
// its own game's messages (or untagged ones). Device A joined first, B second, C third (a
// watcher where the game seats two), D never joined.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "LogSummer.h"
#include "Loopback.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "Wire.h"
#include "World.h"
#include "basic/BasicServer.h"
#include "brawler/BrawlerServer.h"
#include "log/Log.h"
#include "ping/PingServer.h"
#include "pool/PoolServer.h"
#include "shooter2d/ShooterServer.h"
#include "tictac/TicTacToeServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Wire;

constexpr int kA = 1, kB = 2, kC = 3, kD = 4;

std::string Id(int device) {
    return "player" + std::to_string(device);
}

UDPEvent FromDevice(const std::string& text, const IPEndPoint& sender) {
    UDPEvent event;
    event.AssignMessage(text, sender, sender);
    return event;
}

// What the table needs of a server: how to build it, its messages and how it counts drops.
struct ServerKind {
    std::string name;
    std::function<void(engine::GameObject&)> addServer;
    std::function<void(UDPComponent&, const UDPEvent&)> dispatch;  // to the named handler
    std::function<int()> dropped;
    std::function<std::size_t()> records;
    std::string gameTag;
    /// The game's join for a player id, untagged.
    std::function<std::string(const std::string& id)> join;
    /// Per message that names a player: its text for the player's id, and what the server
    /// sends first when it acts on it (the relay, to every record or every record but A).
    struct Named {
        std::string what;
        std::function<std::string(const std::string& id)> text;
        std::function<std::string(const std::string& id)> relay;
    };
    std::vector<Named> named;
};

std::string JoinWithId(const std::string& id) {
    return "JOIN_GAME:" + id;
}

template <class Server>
std::function<void(engine::GameObject&)> Adds() {
    return [](engine::GameObject& object) { object.AddComponent<Server>(); };
}

ServerKind Cubes() {
    using BasicDemo::BasicServer;
    return {
        "cubes",
        Adds<BasicServer>(),
        [](UDPComponent&, const UDPEvent& event) {
            BasicServer& server = *BasicServer::instance;
            if (event.name == "JOIN_GAME") server.OnReceiveJoinGame(event);
            if (event.name == "POS_AND_ROT") server.OnReceivePosAndRot(event);
            if (event.name == "disconnect") server.OnReceiveDisconnect(event);
            if (event.name == "PING") server.OnReceivePing(event);
        },
        [] { return BasicServer::instance->droppedCount(); },
        [] { return BasicServer::instance->connectedClients.size(); },
        "cubes",
        JoinWithId,
        {{"move", [](const std::string& id) { return "POS_AND_ROT:" + id + ":1;0.5;2:0.5"; },
          [](const std::string& id) { return "UPDATE_POS_AND_ROT:" + id + ":1;0.5;2:0.5"; }},
         {"leave", [](const std::string& id) { return "disconnect:" + id + ":false"; },
          [](const std::string& id) { return "USER_DISCONNECTED:" + id + ":false"; }}},
    };
}

ServerKind TicTacToe() {
    using TicTacToeServerModule::TicTacToeServer;
    return {
        "tictac",
        Adds<TicTacToeServer>(),
        [](UDPComponent&, const UDPEvent& event) {
            TicTacToeServer& server = *TicTacToeServer::instance;
            if (event.name == "JOIN_GAME") server.OnReceiveJoinGame(event);
            if (event.name == "SERVER_UPDATE_BOARD") server.OnReceiveUpdateBoard(event);
            if (event.name == "SERVER_GAME_OVER") server.OnReceiveGameOver(event);
            if (event.name == "disconnect") server.OnReceiveDisconnect(event);
            if (event.name == "PING") server.OnReceivePing(event);
        },
        [] { return TicTacToeServer::instance->droppedCount(); },
        [] { return TicTacToeServer::instance->connectedClients.size(); },
        "tictac",
        JoinWithId,
        {{"move", [](const std::string& id) { return "SERVER_UPDATE_BOARD:" + id + ":square:1:1"; },
          [](const std::string& id) { return "UPDATE_BOARD:" + id + ":square:1:1"; }},
         {"game over", [](const std::string& id) { return "SERVER_GAME_OVER:" + id; },
          [](const std::string& id) { return "GAME_OVER:" + id; }},
         {"leave", [](const std::string& id) { return "disconnect:" + id + ":false"; },
          [](const std::string& id) { return "USER_DISCONNECTED:" + id + ":false"; }}},
    };
}

ServerKind Pool() {
    using PoolServerModule::PoolServer;
    return {
        "pool",
        Adds<PoolServer>(),
        [](UDPComponent&, const UDPEvent& event) {
            PoolServer& server = *PoolServer::instance;
            if (event.name == "JOIN_GAME") server.OnReceiveJoinGame(event);
            if (event.name == "SEND_POS_AND_ROT") server.OnReceiveCuePosAndRot(event);
            if (event.name == "SEND_CUE_FORCE") server.OnReceiveCueForce(event);
            if (event.name == "UPDATE_GAME_OVER") server.OnReceiveGameOver(event);
            if (event.name == "disconnect") server.OnReceiveDisconnect(event);
            if (event.name == "PING") server.OnReceivePing(event);
        },
        [] { return PoolServer::instance->droppedCount(); },
        [] { return PoolServer::instance->connectedClients.size(); },
        "pool",
        JoinWithId,
        // A joined first: it plays solids and has the first shot.
        {{"cue", [](const std::string& id) { return "SEND_POS_AND_ROT:" + id + ":1:2:0:0:0:1"; },
          [](const std::string&) { return std::string("UPDATE_CUE_POS_AND_ROT:1:2:0:0:0:1"); }},
         {"force", [](const std::string& id) { return "SEND_CUE_FORCE:" + id + ":50"; },
          [](const std::string&) { return std::string("UPDATE_CUE_FORCE:50"); }},
         {"concession", [](const std::string& id) { return "UPDATE_GAME_OVER:" + id; },
          [](const std::string&) { return std::string("GAME_OVER:stripe"); }},
         {"leave", [](const std::string& id) { return "disconnect:" + id + ":false"; },
          [](const std::string& id) { return "USER_DISCONNECTED:" + id + ":false"; }}},
    };
}

ServerKind Shooter() {
    using Shooter2D::ShooterServer;
    return {
        "shooter",
        Adds<ShooterServer>(),
        [](UDPComponent&, const UDPEvent& event) {
            ShooterServer& server = *ShooterServer::instance;
            if (event.name == "JOIN_GAME") server.OnReceiveJoinGame(event);
            if (event.name == "RESPAWN") server.OnReceiveRespawn(event);
            if (event.name == "POS_AND_ROT") server.OnReceivePosAndRot(event);
            if (event.name == "JUMP") server.OnReceiveJump(event);
            if (event.name == "ANIMATION") server.OnReceiveAnimation(event);
            if (event.name == "DAMAGE") server.OnReceiveDamage(event);
            if (event.name == "disconnect") server.OnReceiveDisconnect(event);
            if (event.name == "PING") server.OnReceivePing(event);
        },
        [] { return ShooterServer::instance->droppedCount(); },
        [] { return ShooterServer::instance->connectedClients.size(); },
        "shooter",
        [](const std::string& id) { return "JOIN_GAME:" + id + ":Player:0"; },
        // A and B play. A hit names its target, so its sender is A's endpoint, not A's id.
        {{"move", [](const std::string& id) { return "POS_AND_ROT:" + id + ":1;0.5;0:0;0;0;1"; },
          [](const std::string& id) { return "UPDATE_POS_AND_ROT:" + id + ":1;0.5;0:0;0;0;1"; }},
         {"jump", [](const std::string& id) { return "JUMP:" + id; },
          [](const std::string& id) { return "UPDATE_JUMP:" + id; }},
         {"animation", [](const std::string& id) { return "ANIMATION:" + id + ":OnRun"; },
          [](const std::string& id) { return "UPDATE_PLAYER_ANIMATOR:" + id + ":OnRun"; }},
         {"respawn", [](const std::string& id) { return "RESPAWN:" + id + ":Player:1"; },
          [](const std::string& id) { return "RESPAWN_PLAYER:" + id + ":Player:1:0"; }},
         {"hit", [](const std::string&) { return "DAMAGE:" + Id(kB); },
          [](const std::string&) { return "UPDATE_PLAYER_DAMAGE:" + Id(kB) + ":90"; }},
         {"leave", [](const std::string& id) { return "disconnect:" + id + ":false"; },
          [](const std::string& id) { return "USER_DISCONNECTED:" + id + ":false"; }}},
    };
}

ServerKind Brawler() {
    using GangServer::UDPServer;
    return {
        "brawler",
        Adds<UDPServer>(),
        [](UDPComponent&, const UDPEvent& event) {
            UDPServer& server = *UDPServer::instance;
            if (event.name == "JOIN") server.OnReceiveJoin(event);
            if (event.name == "POS_AND_ROT") server.OnReceivePosAndRot(event);
            if (event.name == "ANIMATION") server.OnReceiveAnimation(event);
            if (event.name == "PHISICS_DAMAGE") server.OnReceiveDamage(event);
            if (event.name == "disconnect") server.OnReceiveDisconnect(event);
            if (event.name == "PING") server.OnReceivePing(event);
        },
        [] { return UDPServer::instance->droppedCount(); },
        [] { return UDPServer::instance->connectedClients.size(); },
        "brawler",
        [](const std::string& id) { return "JOIN:" + id + ":Fighter:0;0;0:0"; },
        // A hit names its attacker: it counts only from the attacker's own endpoint.
        {{"move", [](const std::string& id) { return "POS_AND_ROT:" + id + ":1;0;2:0;0;0;1"; },
          [](const std::string& id) { return "UPDATE_POS_AND_ROT:" + id + ":1;0;2:0;0;0;1"; }},
         {"animation", [](const std::string& id) { return "ANIMATION:" + id + ":isKick"; },
          [](const std::string& id) { return "UPDATE_PLAYER_ANIMATOR:" + id + ":isKick"; }},
         {"hit", [](const std::string& id) { return "PHISICS_DAMAGE:" + id + ":" + Id(kB); },
          [](const std::string& id) {
              return "UPDATE_PLAYER_DAMAGE:" + id + ":" + Id(kB) + ":90";
          }},
         {"leave", [](const std::string& id) { return "disconnect:" + id + ":false"; },
          [](const std::string& id) { return "USER_DISCONNECTED:" + id + ":false"; }}},
    };
}

// One server with A, B and C joined and nothing left unread on the wire.
class ServerUnderTest {
  public:
    explicit ServerUnderTest(const ServerKind& kind) : kind_(kind) {
        engine::Log::SetQuiet(true);
        world_.BeginBuild();
        engine::GameObject& object = world_.CreateObject("Network");
        udp_ = &object.AddComponent<UDPComponent>();
        kind_.addServer(object);
        udp_->serverPort = 0;
        world_.EndBuild();
        udp_->StartServer();
        for (int device : {kA, kB, kC}) Feed(kind_.join(Id(device)), device);
        while (wire_.Next(50ms)) {
        }
    }
    ~ServerUnderTest() { engine::Log::SetQuiet(false); }

    IPEndPoint At(int device) const { return wire_.Device(device); }
    void Feed(const std::string& text, int from) {
        kind_.dispatch(*udp_, FromDevice(text, At(from)));
    }
    /// The texts that arrived, in order, until the wire is quiet.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        while (auto next = wire_.Next(100ms)) texts.push_back(next->text);
        return texts;
    }
    UDPComponent& udp() { return *udp_; }
    engine::LogCapture& log() { return log_; }

  private:
    const ServerKind& kind_;
    testsupport::LoopbackNetwork network_;
    engine::LogCapture log_;
    engine::World world_;
    Wire wire_;
    UDPComponent* udp_ = nullptr;
};

const std::vector<ServerKind>& Servers() {
    static const std::vector<ServerKind> servers = {Brawler(), Cubes(), Pool(), Shooter(),
                                                    TicTacToe()};
    return servers;
}

TEST(ServerRules, APlayerActsOnlyFromItsOwnEndpoint) {
    struct Sender {
        const char* who;
        int device;
        bool acts;
    };
    const Sender senders[] = {
        {"its own endpoint", kA, true},
        {"another player's endpoint", kB, false},
        {"a later joiner's endpoint", kC, false},
        {"a stranger's endpoint", kD, false},
    };
    for (const ServerKind& kind : Servers()) {
        for (const ServerKind::Named& message : kind.named) {
            for (const Sender& sender : senders) {
                SCOPED_TRACE(kind.name + ": " + message.what + " naming A from " + sender.who);
                ServerUnderTest server(kind);
                const int droppedBefore = kind.dropped();
                server.Feed(message.text(Id(kA)), sender.device);
                const std::vector<std::string> sent = server.Sent();
                if (sender.acts) {
                    ASSERT_FALSE(sent.empty());
                    EXPECT_EQ(sent.front(), message.relay(Id(kA)));
                    EXPECT_EQ(kind.dropped(), droppedBefore);
                } else {
                    EXPECT_TRUE(sent.empty()) << sent.front();
                    EXPECT_EQ(kind.dropped(), droppedBefore + 1);
                    EXPECT_EQ(server.log().CountContaining(" dropped: "), 1);
                }
            }
        }
    }
}

TEST(ServerRules, OneEndpointHoldsOneRecordWhateverItsJoinsSay) {
    for (const ServerKind& kind : Servers()) {
        SCOPED_TRACE(kind.name);
        ServerUnderTest server(kind);
        LogSummer::Reset();
        server.log().Clear();
        // A stranger joins once, then floods joins with fresh ids and a forged leave.
        server.Feed(kind.join(Id(kD)), kD);
        server.Sent();
        for (int i = 0; i < 1000; ++i) server.Feed(kind.join("fresh" + std::to_string(i)), kD);
        server.Feed("disconnect:nobody:true", kD);
        // A player's own second id is no new player either.
        server.Feed(kind.join(Id(kA) + "again"), kA);

        EXPECT_EQ(kind.records(), 4u);
        EXPECT_TRUE(server.Sent().empty()) << "nothing answers a join the server dropped";
        EXPECT_LE(server.log().Lines().size(), 30u) << "drops are summed, not one line each";
        EXPECT_GE(server.log().CountContaining("this device joined already as player " + Id(kD)),
                  1);
        // The game goes on: A still plays.
        server.Feed(kind.named.front().text(Id(kA)), kA);
        const std::vector<std::string> sent = server.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), kind.named.front().relay(Id(kA)));
    }
}

TEST(ServerRules, TheHostsOwnPlayerJoiningAnewReplacesItsOldCube) {
    // A host whose game went (the other host left) looks for a game again and finds its own
    // server, which still holds its old player: the new join replaces it.
    const ServerKind cubes = Cubes();
    ServerUnderTest server(cubes);
    server.udp().clientPort = server.At(kA).port;  // A stands for this very device
    server.Feed("JOIN_GAME:" + Id(kA) + "again", kA);

    const std::vector<std::string> sent = server.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "USER_DISCONNECTED:" + Id(kA) + ":false");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "JOIN_SUCCESS:" + Id(kA) + "again"), sent.end());
    EXPECT_EQ(cubes.records(), 3u);
    EXPECT_EQ(BasicDemo::BasicServer::instance->connectedClients.Find(Id(kA)), nullptr);
}

TEST(ServerRules, ALeaveCarriesTheServersOwnHostFlag) {
    struct Leave {
        const char* what;
        int leaver;
        const char* claimed;
        const char* relayed;
    };
    const Leave leaves[] = {
        {"a player claiming to host", kB, "true", "false"},
        {"the host's own player", kA, "false", "true"},
    };
    for (const ServerKind& kind : Servers()) {
        for (const Leave& leave : leaves) {
            SCOPED_TRACE(kind.name + ": " + leave.what);
            ServerUnderTest server(kind);
            // Device A stands for this very device: a local address, and the client port.
            server.udp().clientPort = server.At(kA).port;
            server.Feed("disconnect:" + Id(leave.leaver) + ":" + leave.claimed, leave.leaver);
            const std::vector<std::string> sent = server.Sent();
            ASSERT_FALSE(sent.empty());
            for (const std::string& text : sent)
                EXPECT_EQ(text, "USER_DISCONNECTED:" + Id(leave.leaver) + ":" + leave.relayed);
        }
    }
}

TEST(ServerRules, GamesNeverMix) {
    for (const ServerKind& kind : Servers()) {
        SCOPED_TRACE(kind.name);
        ServerUnderTest server(kind);
        const std::string other = kind.gameTag == "cubes" ? "tictac" : "cubes";
        const std::string pong = "PONG:pong!!!:" + kind.gameTag;
        server.Feed("PING:ping!!!!:" + other, kD);
        server.Feed(kind.join(Id(kD)) + ":" + other, kD);
        EXPECT_TRUE(server.Sent().empty()) << "another game's PING and join are not answered";
        server.Feed("PING:ping!!!!:" + kind.gameTag, kD);
        EXPECT_EQ(server.Sent(), std::vector<std::string>{pong});
        server.Feed("PING:ping!!!!", kD);
        EXPECT_EQ(server.Sent(), std::vector<std::string>{pong}) << "untagged peers still play";
    }

    // The ping demo's server too.
    testsupport::LoopbackNetwork network;
    engine::World world;
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("PingNetwork");
    UDPComponent& udp = object.AddComponent<UDPComponent>();
    object.AddComponent<PingServerModule::PingServer>();
    world.EndBuild();
    udp.serverPort = 0;
    udp.StartServer();
    Wire wire;
    auto& server = *PingServerModule::PingServer::instance;
    server.OnReceivePing(FromDevice("PING:ping!!!!:tictac", wire.Device(kD)));
    server.OnReceivePing(FromDevice("PING:ping!!!!:ping", wire.Device(kA)));
    const std::optional<testsupport::Delivery> answer = wire.Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "PONG:pong!!!:ping");
    EXPECT_EQ(answer->to, wire.Device(kA).address);
    EXPECT_EQ(wire.Next(100ms), std::nullopt);
}

}  // namespace
