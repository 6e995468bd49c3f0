/*
 * Draws random bytes from the kernel and shapes them into hexadecimal ids or bounded integers.
 * Both kinds of result go through FillRandomBytes, so its exception reaches their callers too.
 */
#include "Ids.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace {
constexpr std::size_t kShortIdLength = 17;
}

void FillRandomBytes(std::span<std::byte> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The kernel may return fewer bytes than asked for, so each pass continues behind those
        // already filled. A signal that interrupts the call just repeats it.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::system_category(), "getrandom failed");
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string NewLongId() {
    std::array<std::byte, 16> uuid{};
    FillRandomBytes(uuid);
    uuid[6] = (uuid[6] & std::byte{0x0F}) | std::byte{0x40};  // version 4
    uuid[8] = (uuid[8] & std::byte{0x3F}) | std::byte{0x80};  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (const std::byte b : uuid) {
        const auto value = std::to_integer<unsigned>(b);
        id += kHex[value >> 4];
        id += kHex[value & 0x0F];
    }
    return id;
}

std::string NewShortId() {
    return NewLongId().substr(0, kShortIdLength);
}

int RandomIntInRange(int first, int last) {
    if (last < first) {
        throw std::invalid_argument("RandomIntInRange: empty range " + std::to_string(first) +
                                    ".." + std::to_string(last));
    }
    // Widening comes before the subtraction because the full int range holds 2^32 values, more
    // than an int can count.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(last) - first) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    // The limit is a multiple of the span. For 1 to 6 the span is 6, the top four 64-bit values
    // are drawn again, and a remainder of 0 to 5 is added to 1.
    do {
        std::array<std::byte, sizeof draw> bytes{};
        FillRandomBytes(bytes);
        draw = 0;
        for (const std::byte b : bytes) draw = (draw << 8) | std::to_integer<std::uint64_t>(b);
    } while (draw >= limit);
    return static_cast<int>(first + static_cast<std::int64_t>(draw % span));
}
