#pragma once
// One device of the cube demo in a test: its network object (endpoint, manager, server) as the
// scene builds it, on loopback, beside a plain socket that can stand in for the server.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CubeTestSupport.h"
#include "GameObject.h"
#include "Template.h"
#include "UDPComponent.h"
#include "World.h"
#include "basic/BasicNetworkManager.h"
#include "basic/BasicServer.h"
#include "basic/CubeManager.h"
#include "ui/Widgets.h"

namespace cubetest {

inline const engine::Vec3 kSpawnPoint{2.0f, 0.5f, -1.0f};

/// The network object as the scene builds it, with simple cube templates (tagged "OwnCube"
/// and "OtherCube") and one spawn point.
struct Device {
    UDPComponent* udp = nullptr;
    BasicDemo::BasicNetworkManager* manager = nullptr;
    BasicDemo::BasicServer* server = nullptr;
};

inline engine::Template TaggedCubeTemplate(const std::string& tag) {
    return {tag, [tag](engine::GameObject& root) {
                root.tag = tag;
                root.AddComponent<BasicDemo::CubeManager>();
            }};
}

inline Device BuildDevice(engine::World& world, int serverPort) {
    Device device;
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("NetworkManager");
    device.udp = &object.AddComponent<UDPComponent>();
    device.manager = &object.AddComponent<BasicDemo::BasicNetworkManager>();
    device.manager->serverPort = serverPort;
    // Port 0: the system chooses, and the endpoint holds its choice.
    device.manager->clientPortMin = device.manager->clientPortMax = 0;
    device.manager->cubeTemplates = {TaggedCubeTemplate("OwnCube"),
                                     TaggedCubeTemplate("OtherCube")};
    device.manager->spawnPoints = {kSpawnPoint};
    device.server = &object.AddComponent<BasicDemo::BasicServer>();
    world.EndBuild();
    return device;
}

/// A status line for the manager, as the scene gives it one.
inline engine::Text& AddStatusLine(engine::World& world, BasicDemo::BasicNetworkManager& manager) {
    auto& text = world.CreateObject("txtStatus").AddComponent<engine::Text>();
    manager.txtStatus = &text;
    return text;
}

/// A device whose server messages go to a plain socket that stands in for the server.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const Device device = BuildDevice(world, serverPort);
        udp = device.udp;
        manager = device.manager;
        server = device.server;
    }

    /// Runs frames until the stand-in server has a datagram starting with `prefix`; returns
    /// it, and keeps what came before it in `skipped`.
    std::string NextAtServer(const std::string& prefix) {
        std::string found;
        const bool arrived = FrameUntil(world, [&] {
            standIn.Collect();
            for (std::size_t i = 0; i < standIn.received.size(); ++i) {
                if (standIn.received[i].starts_with(prefix)) {
                    found = standIn.received[i];
                    from = standIn.senders[i];
                    skipped.assign(standIn.received.begin(),
                                   standIn.received.begin() + static_cast<long>(i));
                    standIn.received.erase(standIn.received.begin(),
                                           standIn.received.begin() + static_cast<long>(i) + 1);
                    standIn.senders.erase(standIn.senders.begin(),
                                          standIn.senders.begin() + static_cast<long>(i) + 1);
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(arrived) << "the stand-in server got no " << prefix;
        return found;
    }

    /// Answers the device's PING and JOIN_GAME as a server would; returns the player id.
    std::string JoinThroughStandIn() {
        NextAtServer("PING:");
        standIn.SendTo("PONG:pong!!!:cubes", from);
        const std::string join = NextAtServer("JOIN_GAME:");
        EXPECT_TRUE(join.ends_with(":cubes")) << "the join carries the game's tag: " << join;
        const std::string id = join.substr(std::string("JOIN_GAME:").size(),
                                           join.size() - std::string("JOIN_GAME::cubes").size());
        standIn.SendTo("JOIN_SUCCESS:" + id, from);
        EXPECT_TRUE(FrameUntil(world, [&] { return manager->myPlayer.get() != nullptr; }));
        return id;
    }

    engine::Text& AddStatusLine() { return cubetest::AddStatusLine(world, *manager); }

    /// A server message as the client half hands it on, from the stand-in server.
    UDPEvent FromServer(const std::string& text) const {
        UDPEvent event;
        event.AssignMessage(text, IPEndPoint{}, standIn.endpoint());
        return event;
    }

    /// Sends a server message to the device and runs frames until `done` holds.
    template <class Condition>
    bool Deliver(const std::string& text, Condition done) {
        standIn.SendTo(text, from);
        return FrameUntil(world, done);
    }

    LoopbackNetwork network;
    LoopbackPeer standIn;  // where the device's server messages go
    const int serverPort = standIn.endpoint().port;
    engine::World world;
    UDPComponent* udp = nullptr;
    BasicDemo::BasicNetworkManager* manager = nullptr;
    BasicDemo::BasicServer* server = nullptr;
    IPEndPoint from;  // the device's client half, as the stand-in saw it
    std::vector<std::string> skipped;
};

}  // namespace cubetest
