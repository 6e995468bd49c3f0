#pragma once
// How a server fuzz input reads as datagrams. The input is cut at every kSeparator into
// segments; each segment is one control byte and then the datagram's bytes (a segment of the
// control byte alone is an empty datagram). The control byte says
//   bits 0-2  which of the fixed senders sends it (kSenders),
//   bits 3-4  how many frames run after it (0 leaves it queued with the next ones),
//   bit 5     whether the game ends after it: the quit path runs and a new scene is built,
//   bits 6-7  both set, on the input's last datagram only: its last byte is repeated up to the
//             largest UDP payload (costly, so rarer than the other choices).
// Bytes above 127 read as '?' on the server half, so a datagram loses nothing it could say by
// never holding the separator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "IPEndPoint.h"

namespace serverfuzz {

inline constexpr std::array<std::uint8_t, 2> kSeparator = {0xFE, 0xFF};
/// The client port of the device under test: the host's own player joins from it.
inline constexpr std::uint16_t kOwnClientPort = 9301;

/// Where datagrams come from: loopback only, on ports that no game or test binds.
inline constexpr std::array<IPEndPoint, 8> kSenders = {{
    {0x7F000001u, kOwnClientPort},  // this device's own client half: the host's own player
    {0x7F000002u, 9302},
    {0x7F000003u, 9302},
    {0x7F000002u, 9303},
    {0x7F000004u, 9304},
    {0x7F000001u, 9305},            // this device, but not its client port
    {0x7F000002u, kOwnClientPort},  // another device on the client port
    {0x7F0000FEu, 9306},
}};
/// Senders by the part seeds give them.
enum SenderIndex : std::uint8_t { kHost = 0, kPlayerB = 1, kPlayerC = 2, kStranger = 3 };

struct Control {
    std::uint8_t sender = kHost;   // index into kSenders
    std::uint8_t framesAfter = 1;  // 0 to 3
    bool quitAfter = false;
    bool stretch = false;
};

std::uint8_t EncodeControl(const Control& control);
Control DecodeControl(std::uint8_t byte);

/// One datagram of a seed.
struct Datagram {
    Control control;
    std::string text;
};

/// The input that reads as these datagrams.
std::vector<std::uint8_t> EncodeInput(std::span<const Datagram> datagrams);

/// Calls visit(control, bytes) for each datagram of the input, in order.
template <class Visit>
void ForEachDatagram(std::span<const std::uint8_t> input, Visit&& visit) {
    while (!input.empty()) {
        const auto at =
            std::search(input.begin(), input.end(), kSeparator.begin(), kSeparator.end());
        const auto end = static_cast<std::size_t>(at - input.begin());
        const bool last = end == input.size();
        const std::span<const std::uint8_t> segment = input.first(end);
        input = input.subspan(last ? end : end + kSeparator.size());
        if (segment.empty()) continue;
        Control control = DecodeControl(segment[0]);
        control.stretch = control.stretch && input.empty();
        visit(control, segment.subspan(1));
    }
}

}  // namespace serverfuzz
