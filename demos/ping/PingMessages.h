#pragma once
// The two messages of the ping demo. Every game answers the same PING with the same PONG, so
// discovery works the same way everywhere.
#include <cstddef>
#include <string_view>

namespace PingMessages {

inline constexpr std::string_view kPing = "PING";
inline constexpr std::string_view kPingText = "ping!!!!";
inline constexpr std::string_view kPong = "PONG";
inline constexpr std::string_view kPongText = "pong!!!";

/// Position of the text in both messages (piece 0 is the name).
inline constexpr std::size_t kTextField = 1;

}  // namespace PingMessages
