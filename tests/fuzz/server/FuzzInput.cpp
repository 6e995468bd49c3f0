/*
 * Packs a datagram's control settings into one byte, unpacks them again, and joins whole datagrams
 * into an input that ForEachDatagram can cut apart. Encoder and decoder share the masks below, so
 * changing a mask changes how stored inputs read.
 */
#include "FuzzInput.h"

namespace serverfuzz {

namespace {

constexpr std::uint8_t kSenderBits = 0x07;
constexpr int kFramesShift = 3;
constexpr std::uint8_t kFramesBits = 0x03;
constexpr std::uint8_t kQuitBit = 0x20;
constexpr std::uint8_t kStretchBits = 0xC0;

}  // namespace

std::uint8_t EncodeControl(const Control& control) {
    // Sender 1 with one frame after it gives 1 | (1 << 3) = 0x09. Values too large are masked, so
    // framesAfter 4 becomes 0.
    return static_cast<std::uint8_t>(
        (control.sender & kSenderBits) | ((control.framesAfter & kFramesBits) << kFramesShift) |
        (control.quitAfter ? kQuitBit : 0) | (control.stretch ? kStretchBits : 0));
}

Control DecodeControl(std::uint8_t byte) {
    return {static_cast<std::uint8_t>(byte & kSenderBits),
            static_cast<std::uint8_t>((byte >> kFramesShift) & kFramesBits), (byte & kQuitBit) != 0,
            (byte & kStretchBits) == kStretchBits};
}

std::vector<std::uint8_t> EncodeInput(std::span<const Datagram> datagrams) {
    std::vector<std::uint8_t> input;
    for (const Datagram& datagram : datagrams) {
        // The separator goes only between datagrams. Texts are not escaped, so one containing it
        // would read back as two.
        if (!input.empty()) input.insert(input.end(), kSeparator.begin(), kSeparator.end());
        input.push_back(EncodeControl(datagram.control));
        input.insert(input.end(), datagram.text.begin(), datagram.text.end());
    }
    return input;
}

}  // namespace serverfuzz
