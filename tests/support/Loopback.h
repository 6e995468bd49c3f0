#pragma once
// Keeping a test's network on this machine: loopback addresses, free ports for code that must
// know its port before it binds, and process settings that send every broadcast to the loopback
// network.
#include <cstdint>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "NetworkSettings.h"
#include "UdpSocket.h"

namespace testsupport {

inline constexpr std::uint32_t kLoopbackNet = 0x7F000000u;    // 127.0.0.0
inline constexpr std::uint32_t kLoopback = kLoopbackNet + 1;  // 127.0.0.1

namespace detail {

struct PortRange {
    int first;
    int last;
};

/// Where FreeUdpPort draws from: above the games' ports (3000-3310) and outside the range the
/// system draws from for port 0, so that no bind to port 0 can take a port handed out.
inline PortRange FreePortRange() {
    constexpr int kLowest = 10000;
    int systemFirst = 32768;
    int systemLast = 60999;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> systemFirst >> systemLast;
    if (systemFirst - 1 - kLowest >= 1000) return {kLowest, systemFirst - 1};
    if (65535 - systemLast >= 1000) return {systemLast + 1, 65535};
    return {kLowest, 65535};  // the system takes nearly every port: no range is safe
}

}  // namespace detail

/// A port that nothing holds now, for code that must know its port before it binds; where the
/// code under test takes port 0, give it 0 and read back the port it got instead. No two calls
/// in one process return the same port, and none is a port the system hands out for port 0, so
/// nothing in this process takes it meanwhile. Other processes could: tests that use it run in
/// a network namespace of their own (isolated.sh).
inline std::uint16_t FreeUdpPort() {
    static std::mutex lock;
    static std::set<int> handedOut;
    static std::minstd_rand random{std::random_device{}()};
    static const detail::PortRange range = detail::FreePortRange();

    const std::lock_guard guard(lock);
    std::uniform_int_distribution<int> draw(range.first, range.last);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int port = draw(random);
        if (handedOut.contains(port)) continue;
        try {
            UdpSocket::Bind({0, static_cast<std::uint16_t>(port)}, {});
        } catch (const std::system_error&) {
            continue;  // taken
        }
        handedOut.insert(port);
        return static_cast<std::uint16_t>(port);
    }
    throw std::runtime_error("FreeUdpPort: no free UDP port found in " +
                             std::to_string(range.first) + "-" + std::to_string(range.last));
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
