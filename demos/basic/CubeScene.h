#pragma once
// The cube demo's scene: a ground with marks and spawn points, a camera over the play area,
// a light, a hint of the controls, and the network object with its endpoint, manager and
// server.
namespace engine {
class World;
}

namespace BasicDemo {

inline constexpr const char* kNetworkObject = "NetworkManager";
inline constexpr int kServerPort = 3310;

void BuildCubeScene(engine::World& world);

}  // namespace BasicDemo
