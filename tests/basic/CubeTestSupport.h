#pragma once
// Shared pieces of the cube demo's tests: plain loopback sockets that stand in for other
// devices or for a server, frames with bounded waits, and network settings that keep every
// endpoint on loopback.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "IPEndPoint.h"
#include "NetworkSettings.h"
#include "UdpSocket.h"
#include "World.h"

namespace cubetest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr std::uint32_t kLoopback = 0x7F000001u;  // 127.0.0.1
inline constexpr auto kWaitLimit = std::chrono::seconds(3);

/// A port that was free a moment ago.
inline std::uint16_t FreePort() {
    return UdpSocket::Bind({kLoopback, 0}, {}).LocalPort();
}

/// Every endpoint made while this lives reads its network from "lo" and sends its server
/// messages to 127.0.0.1 instead of a broadcast.
class LoopbackNetwork {
  public:
    LoopbackNetwork() : previous_(NetworkSettings::ProcessDefault()) {
        NetworkSettings settings;
        settings.interfaceSelector = "lo";
        settings.serverAddress = "127.0.0.1";
        NetworkSettings::SetProcessDefault(settings);
    }
    ~LoopbackNetwork() { NetworkSettings::SetProcessDefault(previous_); }
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

  private:
    NetworkSettings previous_;
};

/// A bare UDP socket on 127.0.0.1: another player's device, or a stand-in server.
class LoopbackPeer {
  public:
    explicit LoopbackPeer(std::uint16_t port = 0)
        : socket_(UdpSocket::Bind({kLoopback, port}, {})) {}

    IPEndPoint endpoint() const { return {kLoopback, socket_.LocalPort()}; }

    void SendTo(std::string_view text, const IPEndPoint& to) const {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        socket_.SendTo({bytes, text.size()}, to);
    }
    void SendTo(std::string_view text, std::uint16_t port) const {
        SendTo(text, {kLoopback, port});
    }

    /// Moves every waiting datagram into `received` (and its sender into `senders`).
    void Collect() {
        std::vector<std::uint8_t> buffer(kMaxUdpPayload);
        while (const auto datagram = socket_.ReceiveFrom(buffer)) {
            received.emplace_back(reinterpret_cast<const char*>(buffer.data()), datagram->size);
            senders.push_back(datagram->sender);
        }
    }
    /// Everything received so far, forgotten here.
    std::vector<std::string> Take() {
        Collect();
        senders.clear();
        return std::exchange(received, {});
    }

    std::vector<std::string> received;
    std::vector<IPEndPoint> senders;

  private:
    UdpSocket socket_;
};

/// Runs frames until the condition holds or kWaitLimit of real time has passed. Sockets
/// answer on their own threads, so each frame also gives them a moment.
template <class Condition>
bool FrameUntil(engine::World& world, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

/// Runs `count` frames, giving the sockets a moment after each.
inline void RunFrames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// Runs frames until the peer holds at least `count` datagrams.
inline bool ReceiveAtLeast(engine::World& world, LoopbackPeer& peer, std::size_t count) {
    return FrameUntil(world, [&] {
        peer.Collect();
        return peer.received.size() >= count;
    });
}

}  // namespace cubetest
