#pragma once
// What the benchmark's players and its two reference relays speak: the cube demo's join and
// move messages, with a sequence number in the position so that every relayed copy can be
// matched to the moment its move was sent.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <netinet/in.h>

namespace relaybench {

inline constexpr std::uint32_t kLoopback = 0x7F000001u;  // 127.0.0.1
inline constexpr std::string_view kJoinGame = "JOIN_GAME:";
inline constexpr std::string_view kJoinSuccess = "JOIN_SUCCESS:";
inline constexpr std::string_view kPosAndRot = "POS_AND_ROT:";
inline constexpr std::string_view kUpdatePosAndRot = "UPDATE_POS_AND_ROT:";

/// A 17-digit player id, different for each player index.
inline std::string PlayerId(int index) {
    char digits[18];
    std::snprintf(digits, sizeof digits, "%017x", 0xc0be0000 + index);
    return digits;
}

/// "POS_AND_ROT:<id>:<sequence>;0.5;0:0.3826834": a move with its sequence number as x.
inline void BuildMove(std::string& out, std::string_view id, std::uint64_t sequence) {
    out.assign(kPosAndRot).append(id).append(":");
    char number[24];
    const auto end = std::to_chars(number, number + sizeof number, sequence).ptr;
    out.append(number, end).append(";0.5;0:0.3826834");
}

/// The sequence number of a relayed move, "UPDATE_POS_AND_ROT:<id>:<sequence>;...".
inline std::optional<std::uint64_t> SequenceOfRelay(std::string_view text) {
    if (!text.starts_with(kUpdatePosAndRot)) return std::nullopt;
    const std::size_t idEnd = text.find(':', kUpdatePosAndRot.size());
    if (idEnd == std::string_view::npos) return std::nullopt;
    std::uint64_t sequence = 0;
    const char* first = text.data() + idEnd + 1;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), sequence);
    if (error != std::errc() || end == first) return std::nullopt;
    return sequence;
}

/// `host` and `port` in host byte order.
inline sockaddr_in Ipv4Address(std::uint32_t host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(port);
    return address;
}

inline sockaddr_in LoopbackAddress(std::uint16_t port) {
    return Ipv4Address(kLoopback, port);
}

inline bool IsLoopback(const sockaddr_in& address) {
    return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
}

}  // namespace relaybench
