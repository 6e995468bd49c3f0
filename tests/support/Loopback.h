#pragma once
// Keeping a test's network on this machine: loopback addresses, free ports picked by the
// system, and process settings that send every broadcast to the loopback network.
#include <cstdint>
#include <string>
#include <utility>

#include "NetworkSettings.h"
#include "UdpSocket.h"

namespace testsupport {

inline constexpr std::uint32_t kLoopbackNet = 0x7F000000u;    // 127.0.0.0
inline constexpr std::uint32_t kLoopback = kLoopbackNet + 1;  // 127.0.0.1

/// A port that was free a moment ago (the system picks it, so parallel runs do not collide).
inline std::uint16_t FreeUdpPort() {
    return UdpSocket::Bind({0, 0}, {}).LocalPort();
}

/// While it lives, every endpoint made reads its network from `interfaceSelector` (the
/// loopback interface unless a test says otherwise), so broadcasts stay on 127.255.255.255;
/// with a `serverAddress`, messages to the server go there instead of to a broadcast. The
/// process settings come back afterwards.
class LoopbackNetwork {
  public:
    explicit LoopbackNetwork(std::string interfaceSelector = "lo", std::string serverAddress = {})
        : saved_(NetworkSettings::ProcessDefault()) {
        NetworkSettings settings;
        settings.interfaceSelector = std::move(interfaceSelector);
        settings.serverAddress = std::move(serverAddress);
        NetworkSettings::SetProcessDefault(settings);
    }
    ~LoopbackNetwork() { NetworkSettings::SetProcessDefault(saved_); }
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

  private:
    NetworkSettings saved_;
};

}  // namespace testsupport
