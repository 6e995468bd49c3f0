#pragma once
// The two messages of the ping demo: the discovery pair that every game shares.
#include <cstddef>
#include <string_view>

#include "DiscoveryMessages.h"

namespace PingMessages {

/// Added after the text of PING and PONG, so the demo's server answers only its own pings (and
/// untagged ones, like those of `lanarcade scan`).
inline constexpr std::string_view kGameTag = "ping";

using DiscoveryMessages::kPing;  // 1: kPingText, then the tag
using DiscoveryMessages::kPong;  // 1: kPongText, then the tag
inline constexpr std::string_view kPingText = DiscoveryMessages::kPingText;
inline constexpr std::string_view kPongText = DiscoveryMessages::kPongText;

/// Position of the text in both messages (piece 0 is the name).
inline constexpr std::size_t kTextField = DiscoveryMessages::kTextField;

}  // namespace PingMessages
