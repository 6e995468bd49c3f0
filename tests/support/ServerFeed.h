#pragma once
// How server tests feed a server and read what it sent: a datagram taken on the server half's
// receive path (decoded as the listener decodes it) and dispatched at once, and the datagrams a
// step sent, read off the wire up to a marker that the test asked for last.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "IPEndPoint.h"
#include "Loopback.h"
#include "SentToDevices.h"
#include "UDPComponent.h"
#include "Wire.h"

namespace testsupport {

/// One datagram from `from`, taken as the server half takes it and dispatched.
inline void FeedServer(UDPComponent& udp, std::string_view bytes, const IPEndPoint& from) {
    udp.ReceiveAsServer(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), from);
    udp.Update();
}

/// What reached each device, in order, until `marker` reached device `markerDevice` (a test
/// failure when it never does).
inline Sent SentUntil(Wire& wire, int markerDevice, std::string_view marker) {
    Sent sent;
    while (const std::optional<Delivery> next = wire.Next()) {
        const int device = static_cast<int>(next->to - kLoopbackNet);
        if (device == markerDevice && next->text == marker) return sent;
        sent.emplace_back(device, next->text);
    }
    ADD_FAILURE() << "the marker \"" << marker << "\" never came";
    return sent;
}

}  // namespace testsupport
