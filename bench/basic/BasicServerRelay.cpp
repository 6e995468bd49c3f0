#include "BasicServerRelay.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "GameObject.h"
#include "NetworkSettings.h"
#include "UDPComponent.h"
#include "World.h"
#include "basic/BasicServer.h"
#include "basic/CubeScene.h"
#include "log/Log.h"

namespace relaybench {

void RunBasicServerRelay(std::uint16_t port, const std::atomic<bool>& stop, int readyFd) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);

    engine::Log::SetQuiet(true);  // the join lines would cost more than the relays
    NetworkSettings settings;
    settings.interfaceSelector = "lo";  // the server asks for a network before it opens
    NetworkSettings::SetProcessDefault(settings);

    engine::World world;
    engine::GameObject& network = world.CreateObject(BasicDemo::kNetworkObject);
    UDPComponent& udp = network.AddComponent<UDPComponent>();
    BasicDemo::BasicServer& server = network.AddComponent<BasicDemo::BasicServer>();
    udp.serverPort = port;
    server.CreateServer();
    if (!udp.serverRunning)
        throw std::runtime_error("BasicServer did not open port " + std::to_string(port));

    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1) throw std::runtime_error("cannot report readiness");
    auto next = Clock::now();
    while (!stop.load(std::memory_order_relaxed)) {
        world.Frame(1.0f / 60.0f);
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace relaybench
