#pragma once
// The ping demo's scene: the network object (endpoint, manager, server) and its screen.

namespace engine {
class World;
}

namespace PingDemo {

/// Object names that bots and tests look for.
inline constexpr const char* kNetworkObject = "PingNetwork";
inline constexpr const char* kCanvasObject = "PingCanvas";

void BuildPingScene(engine::World& world);

}  // namespace PingDemo
