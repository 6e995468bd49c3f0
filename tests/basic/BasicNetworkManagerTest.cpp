// BasicNetworkManager on one device: discovery, hosting, joining, mirroring the other players'
// cubes and leaving, with a plain loopback socket standing in for the server where one is
// needed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CubeTestSupport.h"
#include "DeviceFixture.h"
#include "Time.h"
#include "Transform.h"
#include "UDPEvent.h"
#include "automation/Probe.h"
#include "basic/CubeProbes.h"
#include "log/Log.h"

namespace {

using BasicDemo::CubeManager;
using cubetest::DeviceTest;
using cubetest::FrameUntil;
using cubetest::kSpawnPoint;

// Both ids have 17 characters, the length the device's own id is checked for below.
const std::string kOther = "0123456789abcdef0";
const std::string kThird = "fedcba98765432100";

// Compares each axis on its own, so a failure names the one that is off. The tolerance absorbs
// float rounding in the transforms.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// Degrees of the turn about the up axis that a rotation makes.
float YawOf(const engine::Quat& rotation) {
    // The up axis is y, so the heading is read from x and z of the turned forward vector: 0 along
    // +z, 90 along +x. atan2 keeps the result between -180 and 180, so a turn of 250 reads as
    // -110.
    const engine::Vec3 forward = rotation * engine::kForward;
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

TEST_F(DeviceTest, JoinsTheServerThatAnswersItsPing) {
    const std::string id = JoinThroughStandIn();
    EXPECT_EQ(id.size(), 17u);
    EXPECT_EQ(manager->local_player_id, id);
    EXPECT_TRUE(manager->serverFound);
    EXPECT_FALSE(manager->serverAlreadyStarted);
    EXPECT_FALSE(udp->serverRunning) << "a device that found a server must not host";
    // Joining before the first discovery interval ends shows that the cube came from the answered
    // PING and not from the hosting that follows an unanswered one.
    EXPECT_LT(engine::Time::time(), BasicDemo::BasicNetworkManager::kDiscoveryIntervalSeconds);

    CubeManager* own = manager->CubeOf(id);
    ASSERT_NE(own, nullptr);
    // The lookup by id and myPlayer must lead to the same object; two cubes for one player would
    // also show in the count below.
    EXPECT_EQ(&own->gameObject(), manager->myPlayer.get());
    EXPECT_EQ(own->gameObject().name, id);
    EXPECT_EQ(own->gameObject().tag, "OwnCube");
    EXPECT_TRUE(own->isLocalPlayer);
    EXPECT_TRUE(own->isOnline);
    ExpectNear(own->transform().position(), kSpawnPoint);
    EXPECT_EQ(manager->CubeCount(), 1);
}

TEST_F(DeviceTest, SendsItsFirstPingAtOnceEvenWhileTheClientHalfStillOpens) {
    // Frames run from the moment the scene is built, as in the program; a first PING lost to
    // the client half's start would leave the next one for after the interval, when the device
    // hosts beside the server it never heard.
    NextAtServer("PING:ping!!!!");
    EXPECT_LT(engine::Time::time(), BasicDemo::BasicNetworkManager::kDiscoveryIntervalSeconds);
    // Exactly one PING by now means that the one heard was the first, not a repeat that made up
    // for a lost one.
    EXPECT_EQ(manager->discovery().pingsSent(), 1);
}

TEST_F(DeviceTest, MirrorsTheOtherPlayersCubes) {
    const std::string id = JoinThroughStandIn();
    // The condition is tested while frames run, because the cube appears when the device handles
    // the datagram, not when it is sent.
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    CubeManager* other = manager->CubeOf(kOther);
    EXPECT_EQ(other->gameObject().tag, "OtherCube");
    EXPECT_EQ(other->gameObject().name, kOther);
    EXPECT_FALSE(other->isLocalPlayer);
    EXPECT_TRUE(other->isOnline);

    // Spawns of a known player or of this one make no cube; the next new player still does.
    standIn.SendTo("SPAWN_PLAYER:" + kOther, from);
    standIn.SendTo("SPAWN_PLAYER:" + id, from);
    // The third player doubles as a marker: its spawn is sent last from the same socket, so once
    // its cube exists the two spawns before it have had their turn.
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kThird, [&] { return manager->CubeOf(kThird); }));
    // The own cube, kOther and kThird. A cube made for either repeated spawn would raise the count
    // to 4 or more.
    EXPECT_EQ(manager->CubeCount(), 3);
    // The same pointer as before shows that the repeated spawn did not replace the cube either.
    EXPECT_EQ(manager->CubeOf(kOther), other);

    // The last field is the y of the turn's quaternion, the sine of half the angle: 0.8660254 is
    // sin 60, so the cube faces 120 degrees. Waiting for x to equal 1.5 exactly works because a
    // float holds 1.5 without rounding.
    ASSERT_TRUE(Deliver("UPDATE_POS_AND_ROT:" + kOther + ":1.5;0.5;-2:0.8660254",
                        [&] { return other->transform().position().x == 1.5f; }));
    ExpectNear(other->transform().position(), {1.5f, 0.5f, -2.0f});
    EXPECT_NEAR(YawOf(other->transform().rotation()), 120.0f, 0.01f);

    // The last field says whether the leaver was the host. With false just this one cube goes,
    // taking the count from 3 to 2; with true the whole game would end.
    ASSERT_TRUE(Deliver("USER_DISCONNECTED:" + kOther + ":false",
                        [&] { return manager->CubeOf(kOther) == nullptr; }));
    EXPECT_EQ(manager->CubeCount(), 2);
    // The key outlives the cube, so code that walks networkPlayers must expect entries whose cube
    // is gone. CubeOf gives null for such an entry.
    EXPECT_TRUE(manager->networkPlayers.contains(kOther)) << "a leaver's entry stays";
    EXPECT_NE(manager->CubeOf(kThird), nullptr);
    EXPECT_NE(manager->myPlayer.get(), nullptr);

    // Late moves of the leaver are skipped.
    engine::LogCapture log;
    // Calling the handler directly makes it finish before the next line, so the absence of a log
    // line can be checked without waiting for a datagram. A move for an id that was never known
    // does log a line, as the next test shows.
    manager->OnUpdatePosAndRot(FromServer("UPDATE_POS_AND_ROT:" + kOther + ":1;2;3:0"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DeviceTest, DropsBadServerMessagesWithOneLineEach) {
    JoinThroughStandIn();
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    CubeManager* other = manager->CubeOf(kOther);
    // In order: an id with no cube, no numbers at all, two coordinates in place of three, a turn
    // that is no number, one too large for a float, empty coordinates, and a spawn without an id.
    const std::vector<std::string> bad = {
        "UPDATE_POS_AND_ROT:nobody00000000000:1;2;3:0",
        "UPDATE_POS_AND_ROT:" + kOther,
        "UPDATE_POS_AND_ROT:" + kOther + ":1;2:0",
        "UPDATE_POS_AND_ROT:" + kOther + ":1;2;3:up",
        "UPDATE_POS_AND_ROT:" + kOther + ":1;2;3:1e999",
        "UPDATE_POS_AND_ROT:" + kOther + ":;;:0",
        "SPAWN_PLAYER",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        // The log line itself is the signal that the message was handled, since a dropped message
        // changes nothing else that could be waited for.
        ASSERT_TRUE(Deliver(text, [&] { return log.Contains("[BasicNetworkManager]"); }));
        EXPECT_EQ(log.CountContaining("[BasicNetworkManager]"), 1);
        // The cube still stands at its spawn point, so a message whose coordinates are good but
        // whose turn is bad is not applied in part.
        ExpectNear(other->transform().position(), kSpawnPoint);
        EXPECT_EQ(manager->CubeCount(), 2);
    }
}

TEST_F(DeviceTest, ServerMessagesFromAnyoneButItsServerChangeNothing) {
    const std::string id = JoinThroughStandIn();
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    cubetest::LoopbackPeer stranger;
    engine::LogCapture log;
    const std::vector<std::string> forged = {
        "SPAWN_PLAYER:" + kThird,
        "UPDATE_POS_AND_ROT:" + kOther + ":5;0.5;5:0",
        "USER_DISCONNECTED:" + kOther + ":false",
        "USER_DISCONNECTED:" + id + ":true",  // as if the host had left
        "JOIN_SUCCESS:" + kThird,
    };
    for (const std::string& text : forged) stranger.SendTo(text, from);
    // One drop line per forged message means that the device has handled all five. Checking
    // earlier could pass merely because the messages had not arrived yet.
    ASSERT_TRUE(FrameUntil(world, [&] {
        return log.CountContaining("dropped: not the server found") ==
               static_cast<int>(forged.size());
    }));
    EXPECT_EQ(manager->CubeCount(), 2);
    EXPECT_EQ(manager->CubeOf(kThird), nullptr);
    ExpectNear(manager->CubeOf(kOther)->transform().position(), kSpawnPoint);
    EXPECT_TRUE(manager->serverFound);
    // An accepted JOIN_SUCCESS would have put kThird's id here, and an accepted leave with the
    // host flag would have emptied it.
    EXPECT_EQ(manager->local_player_id, id);
}

TEST_F(DeviceTest, TheHostLeavingClearsEveryCubeAndTheSearchStartsAgain) {
    const std::string id = JoinThroughStandIn();
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    // The flag is true, so kOther counts as the host and its leaving ends the game: the device's
    // own cube goes too, not just the leaver's.
    ASSERT_TRUE(Deliver("USER_DISCONNECTED:" + kOther + ":true",
                        [&] { return manager->CubeCount() == 0; }));
    EXPECT_FALSE(manager->serverFound);
    EXPECT_EQ(manager->myPlayer.get(), nullptr);
    EXPECT_TRUE(manager->local_player_id.empty());
    // The only player left hosts first, without the random wait.
    EXPECT_EQ(manager->hostingDelay(), 0.0f);

    // The search pings again, and the next server found is joined anew.
    NextAtServer("PING:");
    // This answers the PING of the new search. The device must accept it although it had already
    // found and lost a server at this same endpoint.
    standIn.SendTo("PONG:pong!!!:cubes", from);
    const std::string join = NextAtServer("JOIN_GAME:");
    EXPECT_NE(join.find(":cubes"), std::string::npos);
    EXPECT_EQ(join.find(id), std::string::npos) << "a new join attempt makes a new id";
}

// The status line, from the first PING to the own cube, and again once the host has gone.
TEST_F(DeviceTest, StatusLineSaysWhatTheDeviceDoesUntilItsCubeAppears) {
    engine::Text& status = AddStatusLine();
    world.Frame(cubetest::kFrame);
    EXPECT_TRUE(status.gameObject().activeSelf());
    EXPECT_TRUE(status.text.starts_with("Looking for a game\u2026")) << status.text;

    NextAtServer("PING:");
    ASSERT_TRUE(FrameUntil(world, [&] {
        return status.text == "Looking for a game\u2026 asked the network once";
    })) << status.text;
    standIn.SendTo("PONG:pong!!!:cubes", from);
    ASSERT_TRUE(FrameUntil(world, [&] { return status.text == "Found a game: joining\u2026"; }))
        << status.text;

    const std::string join = NextAtServer("JOIN_GAME:");
    const std::string id = join.substr(std::string("JOIN_GAME:").size(),
                                       join.size() - std::string("JOIN_GAME::cubes").size());
    ASSERT_TRUE(Deliver("JOIN_SUCCESS:" + id, [&] { return manager->myPlayer.get() != nullptr; }));
    EXPECT_FALSE(status.gameObject().activeSelf()) << "hidden with the own cube on the ground";

    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    ASSERT_TRUE(Deliver("USER_DISCONNECTED:" + kOther + ":true",
                        [&] { return status.gameObject().activeSelf(); }));
    EXPECT_EQ(status.text, "The host left the game: looking for a new one...");
}

TEST_F(DeviceTest, ReadsPositionsAndTurnsWithEitherDecimalMark) {
    JoinThroughStandIn();
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    CubeManager* other = manager->CubeOf(kOther);
    // Coordinates are parted by semicolons and fields by colons, which leaves the comma free as a
    // decimal mark. The turn 0,5 is sin 30, half of the expected 60 degrees.
    manager->OnUpdatePosAndRot(FromServer("UPDATE_POS_AND_ROT:" + kOther + ":-0,25;0,5;4,75:0,5"));
    ExpectNear(other->transform().position(), {-0.25f, 0.5f, 4.75f});
    EXPECT_NEAR(YawOf(other->transform().rotation()), 60.0f, 0.01f);
}

TEST_F(DeviceTest, LeavesWithFourDisconnectsAndItsHostFlag) {
    const std::string id = JoinThroughStandIn();
    engine::LogCapture log;
    world.EndAll();
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, standIn, 4));
    // The whole list is compared, so a fifth message or one of another kind fails as well. The
    // flag is false because this device joined a server and did not host.
    EXPECT_EQ(standIn.received, std::vector<std::string>(4, "disconnect:" + id + ":false"));
    EXPECT_TRUE(log.Contains("Application ending after "));
}

TEST_F(DeviceTest, SendsNoLeaveWithoutACube) {
    // The PING is taken but gets no PONG, so the device is still searching, without a cube, when
    // the world ends.
    NextAtServer("PING:");
    world.EndAll();
    // The stand-in's PING from this one proves the order: nothing came before it.
    cubetest::LoopbackPeer probe;
    probe.SendTo("PING:ping!!!!", static_cast<std::uint16_t>(serverPort));
    ASSERT_TRUE(cubetest::ReceiveAtLeast(world, standIn, 1));
    EXPECT_EQ(standIn.received, std::vector<std::string>{"PING:ping!!!!"});
}

TEST_F(DeviceTest, PublishesItsCubesForScenarios) {
    using engine::Probe;
    // Probes answer with text, and they have values even before a join, so a scenario can poll
    // them from the start.
    EXPECT_EQ(Probe::Get("cubes.count"), "0");
    EXPECT_EQ(Probe::Get("cubes.joined"), "false");
    const std::string id = JoinThroughStandIn();
    ASSERT_TRUE(Deliver("SPAWN_PLAYER:" + kOther, [&] { return manager->CubeOf(kOther); }));
    ASSERT_TRUE(Deliver("UPDATE_POS_AND_ROT:" + kOther + ":1.5;0.5;-2:0.8660254",
                        [&] { return manager->CubeOf(kOther)->transform().position().x == 1.5f; }));

    EXPECT_EQ(Probe::Get("cubes.count"), "2");
    EXPECT_EQ(Probe::Get("cubes.joined"), "true");
    EXPECT_EQ(Probe::Get("cubes.host"), "false");
    EXPECT_EQ(Probe::Get("cubes.own.id"), id);
    // The own cube has not been driven, so x and z are those of the spawn point, 2 and -1.
    EXPECT_EQ(Probe::Get("cubes.own.x"), "2");
    EXPECT_EQ(Probe::Get("cubes.own.z"), "-1");
    EXPECT_EQ(Probe::Get("cubes.own.yaw"), "0");
    EXPECT_EQ(Probe::Get("cubes." + kOther + ".x"), "1.5");
    EXPECT_EQ(Probe::Get("cubes." + kOther + ".z"), "-2");
    // The heading is computed from a rounded sine, so it is compared as a number. If the probe is
    // absent, the fallback 0 fails the check instead of making stod throw.
    EXPECT_NEAR(std::stod(Probe::Get("cubes." + kOther + ".yaw").value_or("0")), 120.0, 0.01);
    // Each cube is written as x, z and heading, and the entries are sorted: 1.5 comes before 2,
    // though the own cube was made first. The probe for the others leaves out the own cube.
    EXPECT_EQ(Probe::Get("cubes.layout"), "1.5,-2,120 | 2,-1,0");
    EXPECT_EQ(Probe::Get("cubes.others"), "1.5,-2,120");

    ASSERT_TRUE(Deliver("USER_DISCONNECTED:" + kOther + ":false",
                        [&] { return manager->CubeOf(kOther) == nullptr; }));
    EXPECT_EQ(Probe::Get("cubes.count"), "1");
    // A cube that is gone has no probe value, which differs from a value of 0.
    EXPECT_EQ(Probe::Get("cubes." + kOther + ".x"), std::nullopt);
    EXPECT_EQ(Probe::Get("cubes.layout"), "2,-1,0");
}

TEST(CubeLayout, RoundsPlacesSoThatDevicesInStepAgree) {
    engine::World world;
    struct Case {
        engine::Vec3 position;
        float yaw;
        std::string expected;
    };
    // Places snap to half units, so -8.6 becomes -8.5 and 0.24, just below the midpoint 0.25,
    // becomes 0. A small negative place or turn must give 0 and not -0, and 179 and -179 must both
    // give 180, or devices a hair apart would publish different texts.
    const std::vector<Case> cases = {
        {{6.07f, 0.5f, 5.93f}, 90.7f, "6,6,90"},       {{-0.2f, 0.5f, 0.24f}, -1.0f, "0,0,0"},
        {{-8.6f, 0.5f, 8.4f}, -91.0f, "-8.5,8.5,-90"}, {{1.0f, 0.5f, 1.0f}, 179.0f, "1,1,180"},
        {{1.0f, 0.5f, 1.0f}, -179.0f, "1,1,180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::GameObject& object = world.CreateObject("Cube");
        auto& cube = object.AddComponent<CubeManager>();
        object.transform().localPosition = c.position;
        object.transform().localRotation = engine::AngleAxis(c.yaw, engine::kUp);
        // Just this case's cube is passed in, so the cubes that earlier cases left in the shared
        // world do not show up in the text.
        EXPECT_EQ(BasicDemo::CubeLayoutText({&cube}), c.expected);
    }
    // Sorted, so that the order cubes were made in does not matter.
    engine::GameObject& a = world.CreateObject("A");
    engine::GameObject& b = world.CreateObject("B");
    a.transform().localPosition = {3.0f, 0.5f, 1.0f};
    b.transform().localPosition = {-3.0f, 0.5f, 1.0f};
    const auto& cubeA = a.AddComponent<CubeManager>();
    const auto& cubeB = b.AddComponent<CubeManager>();
    // A is passed first but stands at x = 3, so B's entry at -3 has to move ahead of it.
    EXPECT_EQ(BasicDemo::CubeLayoutText({&cubeA, &cubeB}), "-3,1,0 | 3,1,0");
}

TEST(LoneDevice, HostsAfterItsFirstIntervalAndJoinsItsOwnServer) {
    cubetest::LoopbackNetwork network;
    engine::World world;
    engine::LogCapture log;
    // Nothing listens on the chosen port, so the device's first PING stays unanswered and it has
    // to host.
    const cubetest::Device device = cubetest::BuildDevice(world, cubetest::FreeUdpPort());

    // The cube comes before serverFound: a host joins its own server directly, and discovery finds
    // that server with a later PING.
    ASSERT_TRUE(FrameUntil(world, [&] { return device.manager->myPlayer.get() != nullptr; }));
    EXPECT_GE(engine::Time::time(), BasicDemo::BasicNetworkManager::kDiscoveryIntervalSeconds);
    EXPECT_TRUE(device.udp->serverRunning);
    EXPECT_EQ(log.Count("------- server is running -------"), 1);

    // Its next PING reaches its own server, and the answer sends no second join.
    ASSERT_TRUE(FrameUntil(world, [&] { return device.manager->serverFound; }));
    EXPECT_FALSE(device.manager->serverAlreadyStarted);
    // A second join would need some frames to go out and be handled. After 30 of them there must
    // still be one record, one cube and one line counting players.
    cubetest::RunFrames(world, 30);
    ASSERT_EQ(device.server->connectedClients.size(), 1u);
    EXPECT_EQ(device.server->connectedClients.begin()->id, device.manager->local_player_id);
    EXPECT_EQ(device.manager->CubeCount(), 1);
    EXPECT_EQ(log.Count("[INFO] Total players: 1"), 1);
}

TEST(LoneDevice, StatusLineSaysItHostsUntilItsCubeAppears) {
    cubetest::LoopbackNetwork network;
    engine::World world;
    const cubetest::Device device = cubetest::BuildDevice(world, cubetest::FreeUdpPort());
    engine::Text& status = cubetest::AddStatusLine(world, *device.manager);

    ASSERT_TRUE(FrameUntil(world, [&] {
        return status.text == "No game found: hosting one\u2026";
    })) << status.text;
    EXPECT_TRUE(status.gameObject().activeSelf());
    EXPECT_EQ(device.manager->myPlayer.get(), nullptr);
    ASSERT_TRUE(FrameUntil(world, [&] { return device.manager->myPlayer.get() != nullptr; }));
    EXPECT_FALSE(status.gameObject().activeSelf());
}

// Two devices started together may both host. A device hosting alone keeps searching for a
// while, and when another server of the game answers, the server at the higher endpoint steps
// down and its device joins the other: both end up in one game.
TEST(LoneDevice, StepsDownForAnotherServerAtALowerEndpointOnly) {
    for (const bool otherIsLower : {true, false}) {
        SCOPED_TRACE(otherIsLower ? "the other server is lower" : "the other server is higher");
        cubetest::LoopbackNetwork network;
        engine::World world;
        engine::LogCapture log;
        const std::uint16_t a = cubetest::FreeUdpPort(), b = cubetest::FreeUdpPort();
        const std::uint16_t serverPort = std::max(a, b);
        // Port 0 lies in the system's range, above every port FreeUdpPort hands out.
        cubetest::LoopbackPeer other(otherIsLower ? std::min(a, b) : 0);
        const cubetest::Device device = cubetest::BuildDevice(world, serverPort);
        // Waits until the device has also found its own server, so that the PONG sent below is the
        // answer of a second one.
        ASSERT_TRUE(FrameUntil(world, [&] {
            return device.manager->myPlayer.get() != nullptr && device.manager->serverFound;
        }));
        ASSERT_TRUE(device.server->hosting());

        // It goes straight to the client half's port, where the device hears answers; the other
        // peer never has to receive a PING for this.
        other.SendTo("PONG:pong!!!:cubes",
                     {testsupport::kLoopback, static_cast<std::uint16_t>(device.udp->clientPort)});
        // A fixed number of frames serves both cases, because a device that keeps hosting shows no
        // change to wait for.
        cubetest::RunFrames(world, 20);
        if (otherIsLower) {
            EXPECT_FALSE(device.server->hosting());
            EXPECT_EQ(engine::Probe::Get("cubes.host"), "false");
            EXPECT_EQ(device.manager->CubeCount(), 0) << "its own game's cube goes";
            // The device now follows the other endpoint, but this peer never answers the join, so
            // the cube count stays at 0.
            EXPECT_EQ(device.manager->discovery().server(), other.endpoint());
            EXPECT_TRUE(device.server->connectedClients.empty())
                << "its join to the other game is not recorded by its own, silent server";
        } else {
            EXPECT_TRUE(device.server->hosting());
            // An answer from a higher endpoint changes nothing. If both sides gave way to each
            // other, no server would be left.
            EXPECT_EQ(device.manager->CubeCount(), 1);
            EXPECT_EQ(device.server->connectedClients.size(), 1u);
        }
    }
}

}  // namespace
