#pragma once
// The two messages of the ping demo: the discovery pair that every game shares.
#include <cstddef>
#include <string_view>

#include "DiscoveryMessages.h"

namespace PingMessages {

inline constexpr std::string_view kPing = DiscoveryMessages::kPing;
inline constexpr std::string_view kPingText = DiscoveryMessages::kPingText;
inline constexpr std::string_view kPong = DiscoveryMessages::kPong;
inline constexpr std::string_view kPongText = DiscoveryMessages::kPongText;

/// Position of the text in both messages (piece 0 is the name).
inline constexpr std::size_t kTextField = DiscoveryMessages::kTextField;

}  // namespace PingMessages
