#include "CubeHost.h"

#include <stdexcept>
#include <string>

#include "GameObject.h"
#include "NetworkSettings.h"
#include "UDPComponent.h"
#include "basic/BasicServer.h"
#include "basic/CubeScene.h"

namespace benchcommon {

void OpenCubeHost(engine::World& world, std::uint16_t port, const std::string& interfaceSelector) {
    NetworkSettings settings;
    settings.interfaceSelector =
        interfaceSelector;  // the server asks for a network before it opens
    NetworkSettings::SetProcessDefault(settings);

    engine::GameObject& network = world.CreateObject(BasicDemo::kNetworkObject);
    UDPComponent& udp = network.AddComponent<UDPComponent>();
    BasicDemo::BasicServer& server = network.AddComponent<BasicDemo::BasicServer>();
    udp.serverPort = port;
    server.CreateServer();
    if (!udp.serverRunning) {
        throw std::runtime_error("BasicServer did not open port " + std::to_string(port));
    }
}

}  // namespace benchcommon
