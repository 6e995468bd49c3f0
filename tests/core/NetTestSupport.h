#pragma once
// Helpers for tests over real sockets on loopback: free ports, bounded waits, a bare peer.
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Loopback.h"
#include "NetworkSettings.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "UdpSocket.h"

namespace nettest {

using namespace std::chrono_literals;

using testsupport::FreeUdpPort;
using testsupport::kLoopback;

inline constexpr auto kWaitLimit = 2s;

/// Settings that keep every broadcast on the loopback network (127.255.255.255).
inline NetworkSettings LoopbackSettings() {
    NetworkSettings settings;
    settings.interfaceSelector = "lo";
    return settings;
}

/// Polls the condition until it holds or the limit passes.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = kWaitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Runs the endpoint's dispatcher frame by frame until the condition holds or the limit passes.
template <class Condition>
bool DispatchUntil(UDPComponent& udp, Condition condition,
                   std::chrono::milliseconds limit = kWaitLimit) {
    return WaitUntil(
        [&] {
            udp.Update();
            return condition();
        },
        limit);
}

/// Threads of this process.
inline int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

/// A plain socket on 127.0.0.1 that plays the other device.
class Peer {
  public:
    Peer() : socket_(UdpSocket::Bind({kLoopback, 0}, {})) {}

    IPEndPoint endpoint() const { return {kLoopback, socket_.LocalPort()}; }

    void Send(std::string_view bytes, std::uint16_t port) const {
        ASSERT_FALSE(socket_.SendTo(BytesOf(bytes), {kLoopback, port}));
    }

    /// The next datagram's bytes, or nullopt when none comes within the limit.
    std::optional<std::string> Receive(std::chrono::milliseconds limit = kWaitLimit) {
        pollfd watched{socket_.fd(), POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(limit.count())) <= 0) return std::nullopt;
        std::vector<std::uint8_t> buffer(kMaxUdpPayload + 1);
        const auto datagram = socket_.ReceiveFrom(buffer);
        if (!datagram) return std::nullopt;
        return std::string(buffer.begin(), buffer.begin() + static_cast<long>(datagram->size));
    }

  private:
    UdpSocket socket_;
};

}  // namespace nettest
