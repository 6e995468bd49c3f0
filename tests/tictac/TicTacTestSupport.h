#pragma once
// Shared pieces of the tic-tac-toe tests: events as the endpoint's halves would make them.
// The wire that sees which device each datagram went to, loopback-only network settings and
// free ports come from tests/support.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "IPEndPoint.h"
#include "Loopback.h"
#include "UDPEvent.h"
#include "Wire.h"

namespace tictactest {

using namespace std::chrono_literals;

using testsupport::FreeUdpPort;
using testsupport::kLoopback;
using testsupport::kLoopbackNet;
using testsupport::LoopbackNetwork;

inline constexpr auto kWaitLimit = 2000ms;

using testsupport::Delivery;
using testsupport::Wire;

/// Names a parameterised case after its `what` field, spaces turned into underscores.
struct NameFromWhat {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    }
};

/// A message as the server half hands it on: split, with its sender.
inline UDPEvent FromDevice(std::string_view text, const IPEndPoint& sender) {
    return UDPEvent(std::string(CallbackNameOf(text)), text, sender);
}

/// A message as the client half hands it on: the sender is in receivedFrom only.
inline UDPEvent FromServer(std::string_view text, const IPEndPoint& server) {
    UDPEvent event(std::string(CallbackNameOf(text)), text);
    event.receivedFrom = server;
    return event;
}

}  // namespace tictactest
