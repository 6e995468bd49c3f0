// BasicServer over real loopback sockets: plain sockets play the devices, and every answer is
// read back as the datagrams a device would get.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CubeTestSupport.h"
#include "DeviceFixture.h"
#include "GameObject.h"
#include "LogSummer.h"
#include "UDPComponent.h"
#include "World.h"
#include "basic/BasicServer.h"
#include "log/Log.h"

namespace {

using BasicDemo::BasicServer;
using cubetest::LoopbackPeer;
using Texts = std::vector<std::string>;

// Distinct ids of 17 characters, so a message that reaches the wrong player shows at once in a
// failure.
const std::string kIdA = "aaaaaaaaaaaaaaaa1";
const std::string kIdB = "bbbbbbbbbbbbbbbb2";
const std::string kIdC = "cccccccccccccccc3";
// The complete answer to a PING. ReceivedBeforePong looks for this exact text, so a change to the
// server's answer must be made here too.
const std::string kPong = "PONG:pong!!!:cubes";

// One server in a world that advances when a helper runs frames, and three peers as its devices.
// Sending just queues a datagram; the server handles it during the frames run by Next or
// ReceivedBeforePong.
class BasicServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& object = world.CreateObject("NetworkManager");
        udp = &object.AddComponent<UDPComponent>();
        server = &object.AddComponent<BasicServer>();
        udp->serverPort = 0;  // the system chooses; udp->serverPort holds its choice
        server->CreateServer();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that never opened.
        ASSERT_TRUE(udp->serverRunning) << "the server half did not open";
    }

    void Send(const LoopbackPeer& from, const std::string& text) const {
        from.SendTo(text, static_cast<std::uint16_t>(udp->serverPort));
    }

    /// The next `count` datagrams the peer gets.
    Texts Next(LoopbackPeer& peer, std::size_t count) {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can be used just in functions
        // that return void.
        EXPECT_TRUE(cubetest::ReceiveAtLeast(world, peer, count))
            << "waited for " << count << " datagrams, got " << peer.received.size();
        return peer.Take();
    }

    /// What the peer got before the answer to a PING it sends now: since the server answers
    /// in order, this is everything the messages before it caused.
    Texts ReceivedBeforePong(LoopbackPeer& peer) {
        Send(peer, "PING:ping!!!!");
        EXPECT_TRUE(cubetest::FrameUntil(world, [&] {
            // The datagrams have to be collected within the condition, or the search would look at
            // the same old list after every frame.
            peer.Collect();
            return std::find(peer.received.begin(), peer.received.end(), kPong) !=
                   peer.received.end();
        })) << "no PONG came back";
        Texts before = peer.Take();
        // Cuts from the first PONG to the end: a list of one SPAWN_PLAYER and the PONG becomes the
        // SPAWN_PLAYER alone. An empty result therefore proves silence without waiting for a
        // timeout.
        before.erase(std::find(before.begin(), before.end(), kPong), before.end());
        return before;
    }

    void Join(LoopbackPeer& peer, const std::string& id) {
        Send(peer, "JOIN_GAME:" + id);
        // Checks just the first datagram, as a later joiner is also sent the cubes of earlier
        // players. Those may still be on their way when this returns.
        ASSERT_EQ(Next(peer, 1).front(), "JOIN_SUCCESS:" + id);
    }

    /// A, B and C joined, in that order, with nothing left unread.
    void JoinThree() {
        Join(a, kIdA);
        Join(b, kIdB);
        Join(c, kIdC);
        // Clears the SPAWN_PLAYER messages the joins caused, so that each test sees just the
        // effects of its own messages.
        for (LoopbackPeer* peer : {&a, &b, &c}) ReceivedBeforePong(*peer);
    }

    // Members are destroyed in reverse order: the peers' sockets close first, then the world goes,
    // and the network object goes last. udp and server point to components of the world and own
    // nothing.
    cubetest::LoopbackNetwork network;
    engine::World world;
    UDPComponent* udp = nullptr;
    BasicServer* server = nullptr;
    LoopbackPeer a, b, c;
};

TEST_F(BasicServerTest, AnswersAJoinInOrderAndTellsTheOthers) {
    engine::LogCapture log;
    Join(a, kIdA);
    Send(a, "POS_AND_ROT:" + kIdA + ":1;0;2:0.5");  // A has moved; B has not
    Join(b, kIdB);
    // A hears of B's cube but gets no echo of its own move, though that was sent before B joined.
    EXPECT_EQ(ReceivedBeforePong(a), Texts{"SPAWN_PLAYER:" + kIdB});

    Send(c, "JOIN_GAME:" + kIdC);
    // Four datagrams: the answer, two spawns, and one position, since A has moved and B has not.
    const Texts toJoiner = Next(c, 4);
    ASSERT_EQ(toJoiner.size(), 4u);
    // First the answer, then one SPAWN_PLAYER per earlier player in any order, then where
    // each earlier cube stands that has moved.
    EXPECT_EQ(toJoiner[0], "JOIN_SUCCESS:" + kIdC);
    EXPECT_EQ((std::set<std::string>{toJoiner[1], toJoiner[2]}),
              (std::set<std::string>{"SPAWN_PLAYER:" + kIdA, "SPAWN_PLAYER:" + kIdB}));
    EXPECT_EQ(toJoiner[3], "UPDATE_POS_AND_ROT:" + kIdA + ":1;0;2:0.5");
    EXPECT_EQ(ReceivedBeforePong(a), Texts{"SPAWN_PLAYER:" + kIdC});
    EXPECT_EQ(ReceivedBeforePong(b), Texts{"SPAWN_PLAYER:" + kIdC});

    EXPECT_EQ(server->onlinePlayers, 3);
    EXPECT_EQ(server->connectedClients.at(kIdC).remoteEP, c.endpoint());
    EXPECT_EQ(log.Count("[INFO] Total players: 3"), 1);
    EXPECT_EQ(log.Count("[INFO]sended to connected player : JOIN_SUCCESS"), 3);
}

TEST_F(BasicServerTest, IgnoresARepeatedJoin) {
    JoinThree();
    Send(b, "JOIN_GAME:" + kIdB);
    // The sender is checked too: a repeated join brings neither a second JOIN_SUCCESS nor new
    // spawns.
    for (LoopbackPeer* peer : {&a, &b, &c}) EXPECT_EQ(ReceivedBeforePong(*peer), Texts{});
    EXPECT_EQ(server->connectedClients.size(), 3u);
    EXPECT_EQ(server->connectedClients.at(kIdB).remoteEP, b.endpoint());
}

TEST_F(BasicServerTest, RelaysAMoveToEveryRecordButTheMover) {
    JoinThree();
    struct Mover {
        LoopbackPeer* peer;
        const std::string& id;
    };
    for (const Mover& mover : {Mover{&a, kIdA}, Mover{&b, kIdB}, Mover{&c, kIdC}}) {
        SCOPED_TRACE("mover " + mover.id);
        // The decimal commas show that the numbers travel as text. The server checks them but
        // passes on and stores the fields as received; rewriting them as 1.5 would fail here.
        Send(*mover.peer, "POS_AND_ROT:" + mover.id + ":-1,5;0;3:0,25");
        const std::string relay = "UPDATE_POS_AND_ROT:" + mover.id + ":-1,5;0;3:0,25";
        for (LoopbackPeer* peer : {&a, &b, &c}) {
            const Texts expected = peer == mover.peer ? Texts{} : Texts{relay};
            EXPECT_EQ(ReceivedBeforePong(*peer), expected);
        }
        EXPECT_EQ(server->connectedClients.at(mover.id).position, "-1,5;0;3");
        EXPECT_EQ(server->connectedClients.at(mover.id).rotation, "0,25");
    }
}

TEST_F(BasicServerTest, RemovesTheLeaverOnceForItsFourLeaveMessages) {
    JoinThree();
    // The first message removes the record. The other three then name an id without one and must
    // cause no further USER_DISCONNECTED.
    for (int i = 0; i < 4; ++i) Send(a, "disconnect:" + kIdA + ":false");
    EXPECT_EQ(ReceivedBeforePong(b), Texts{"USER_DISCONNECTED:" + kIdA + ":false"});
    EXPECT_EQ(ReceivedBeforePong(c), Texts{"USER_DISCONNECTED:" + kIdA + ":false"});
    EXPECT_EQ(ReceivedBeforePong(a), Texts{});
    EXPECT_FALSE(server->connectedClients.contains(kIdA));
    EXPECT_EQ(server->connectedClients.size(), 2u);

    // The leaver's moves are no longer relayed.
    Send(a, "POS_AND_ROT:" + kIdA + ":1;1;1:0");
    EXPECT_EQ(ReceivedBeforePong(b), Texts{});
}

TEST_F(BasicServerTest, IgnoresIdsWithoutARecord) {
    JoinThree();
    Send(a, "POS_AND_ROT:ghost0000000000000:1;2;3:0.5");
    // The host flag is set here, so the test also shows that an unknown id cannot end the game for
    // the others.
    Send(a, "disconnect:ghost0000000000000:true");
    for (LoopbackPeer* peer : {&a, &b, &c}) EXPECT_EQ(ReceivedBeforePong(*peer), Texts{});
    EXPECT_EQ(server->connectedClients.size(), 3u);
}

TEST_F(BasicServerTest, DropsMessagesNamingAnotherPlayersId) {
    JoinThree();
    engine::LogCapture log;
    // The id is in use, but it was joined from A's endpoint and not from B's. A record belongs to
    // the endpoint that joined with it.
    Send(b, "POS_AND_ROT:" + kIdA + ":9;9;9:0.7");
    Send(b, "disconnect:" + kIdA + ":false");
    LoopbackPeer stranger;  // a device that never joined
    Send(stranger, "POS_AND_ROT:" + kIdC + ":9;9;9:0.7");

    for (LoopbackPeer* peer : {&a, &b, &c}) EXPECT_EQ(ReceivedBeforePong(*peer), Texts{});
    EXPECT_TRUE(server->connectedClients.contains(kIdA));
    EXPECT_EQ(server->connectedClients.at(kIdA).position, "");
    EXPECT_EQ(server->connectedClients.at(kIdC).position, "");
    // Two lines for A, one for the move and one for the leave, each naming the endpoint the id
    // belongs to. The stranger's move adds one line for C.
    EXPECT_EQ(
        log.CountContaining("dropped: player " + kIdA + " joined from " + a.endpoint().ToString()),
        2);
    EXPECT_EQ(log.CountContaining("dropped: player " + kIdC), 1);

    // The real owner still moves.
    Send(a, "POS_AND_ROT:" + kIdA + ":1;0;1:0");
    EXPECT_EQ(ReceivedBeforePong(b), Texts{"UPDATE_POS_AND_ROT:" + kIdA + ":1;0;1:0"});
}

TEST_F(BasicServerTest, DropsMalformedMessagesWithOneLineEach) {
    JoinThree();
    // The cases run from missing fields to too few coordinates, words in place of numbers and a
    // value too large for a float. The padding of 60000 characters still fits in one UDP datagram,
    // so those messages do reach the server whole.
    const std::vector<std::string> malformed = {
        "JOIN_GAME",
        "JOIN_GAME:",
        "POS_AND_ROT:" + kIdA,
        "POS_AND_ROT:" + kIdA + ":1;2;3",
        "POS_AND_ROT:" + kIdA + ":1;2:0.5",
        "POS_AND_ROT:" + kIdA + ":1;x;3:0.5",
        "POS_AND_ROT:" + kIdA + ":1;2;3:half",
        "POS_AND_ROT:" + kIdA + ":1;2;3:",
        "POS_AND_ROT:" + kIdA + ":1;2;3:1e999",
        // Relayed exactly as received, so nothing may ride along after the numbers.
        "POS_AND_ROT:" + kIdA + ":1;2;3;" + std::string(60000, 'x') + ":1",
        "POS_AND_ROT:" + kIdA + ":1;2;3:1;" + std::string(60000, '0'),
        "POS_AND_ROT:" + kIdA + ":1;2;" + std::string(60000, ' ') + "3:1",
        "disconnect:" + kIdA,
    };
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        LogSummer::Reset();  // each case as the first drop of its second
        engine::LogCapture log;
        Send(a, text);
        for (LoopbackPeer* peer : {&a, &b, &c}) EXPECT_EQ(ReceivedBeforePong(*peer), Texts{});
        EXPECT_EQ(log.CountContaining("[BasicServer]"), 1);
        // The padded messages are far longer than 400 characters, so a dropped message must be
        // shortened before it is logged.
        for (const auto& line : log.Lines()) EXPECT_LE(line.text.size(), 400u);
        EXPECT_EQ(server->connectedClients.size(), 3u);
        EXPECT_EQ(server->connectedClients.at(kIdA).position, "");
    }
}

TEST_F(BasicServerTest, AnswersPingWithPongToTheSender) {
    engine::LogCapture log;
    Send(a, "PING:ping!!!!");
    // Next is not used here, because the sender's endpoint is needed along with the text.
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, a, 1));
    EXPECT_EQ(a.received, Texts{kPong});
    // The answer has to leave through the server's own port, since devices take the sender of a
    // PONG as the server's endpoint.
    EXPECT_EQ(a.senders.front().port, udp->serverPort);
    EXPECT_EQ(log.Count("receive ping from game client"), 1);
    EXPECT_EQ(log.Count("[INFO] PONG message sended to connected player"), 1);
}

TEST(HostLeaving, TellsEveryOtherPlayerThatTheHostsCubeIsGone) {
    cubetest::LoopbackNetwork network;
    engine::World world;
    const cubetest::Device host = cubetest::BuildDevice(world, cubetest::FreeUdpPort());
    ASSERT_TRUE(cubetest::FrameUntil(world, [&] { return host.manager->myPlayer.get(); }));
    // Copied while the device still runs; the id is needed for the comparison after the world has
    // ended.
    const std::string hostId = host.manager->local_player_id;
    const auto serverPort = static_cast<std::uint16_t>(host.udp->serverPort);

    LoopbackPeer b, c;
    b.SendTo("JOIN_GAME:" + kIdB, serverPort);
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, b, 2));  // JOIN_SUCCESS, the host's cube
    c.SendTo("JOIN_GAME:" + kIdC, serverPort);
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, c, 3));  // JOIN_SUCCESS, the cubes of host, B
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, b, 3));  // C's cube
    // Empties both lists, so that the comparison at the end sees just what the ending itself
    // sends.
    b.Take();
    c.Take();

    // The host's own disconnect reaches a server half that is closing: the server itself
    // tells the others, once, before its socket goes.
    world.EndAll();
    for (LoopbackPeer* peer : {&b, &c}) {
        // No frame runs after EndAll, so the message must already have been sent when EndAll
        // returned. The flag true tells the receivers that the host has left.
        peer->Collect();
        EXPECT_EQ(peer->received, Texts{"USER_DISCONNECTED:" + hostId + ":true"});
    }
}

}  // namespace
