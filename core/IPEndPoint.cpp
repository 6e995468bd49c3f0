/*
 * Converts between dotted decimal text and IPv4 addresses in host byte order.
 */
#include "IPEndPoint.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>

std::string IPv4Text(std::uint32_t address) {
    std::string text;
    text.reserve(15);
    // The highest byte comes first: 0xC0A80107 gives 192, 168, 1 and 7.
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += std::to_string((address >> shift) & 0xFFu);
        if (shift > 0) text += '.';
    }
    return text;
}

std::string IPEndPoint::AddressText() const {
    return IPv4Text(address);
}

std::string IPEndPoint::ToString() const {
    return AddressText() + ":" + std::to_string(port);
}

std::optional<std::uint32_t> ParseIPv4(std::string_view text) {
    std::array<char, INET_ADDRSTRLEN> buffer{};
    if (text.empty() || text.size() >= buffer.size()) return std::nullopt;
    // A view need not end in a zero, but inet_pton needs one; the zeroed buffer, longer than the
    // text, supplies it.
    std::memcpy(buffer.data(), text.data(), text.size());
    in_addr parsed{};
    if (inet_pton(AF_INET, buffer.data(), &parsed) != 1) return std::nullopt;
    return ntohl(parsed.s_addr);
}
