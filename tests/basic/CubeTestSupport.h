#pragma once
// Shared pieces of the cube demo's tests: plain loopback sockets that stand in for other
// devices or for a server, and network settings that keep every endpoint on loopback. Frames
// with bounded waits and free ports come from tests/support.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FrameLoop.h"
#include "IPEndPoint.h"
#include "Loopback.h"
#include "UdpSocket.h"
#include "World.h"

namespace cubetest {

using testsupport::FrameUntil;
using testsupport::FreeUdpPort;
using testsupport::kFrame;
using testsupport::kLoopback;
using testsupport::RunFrames;

/// Every endpoint made while this lives reads its network from "lo" and sends its server
/// messages to 127.0.0.1 instead of a broadcast.
class LoopbackNetwork : public testsupport::LoopbackNetwork {
  public:
    LoopbackNetwork() : testsupport::LoopbackNetwork("lo", "127.0.0.1") {}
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

/// Runs frames until the peer holds at least `count` datagrams.
inline bool ReceiveAtLeast(engine::World& world, LoopbackPeer& peer, std::size_t count) {
    return FrameUntil(world, [&] {
        peer.Collect();
        return peer.received.size() >= count;
    });
}

}  // namespace cubetest
