#pragma once
// An IPv4 address and port, as the sockets and the events carry them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Aligned to its size so that std::atomic<IPEndPoint> is lock-free and inline with any compiler.
struct alignas(8) IPEndPoint {
    std::uint32_t address = 0;  // host byte order
    std::uint16_t port = 0;

    /// The endpoint of an event that came without a sender.
    bool IsEmpty() const { return address == 0 && port == 0; }
    std::string AddressText() const;
    /// "a.b.c.d:port"
    std::string ToString() const;

    friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;
};

/// Dotted decimal text of an address in host byte order.
std::string IPv4Text(std::uint32_t address);

/// Reads strict dotted decimal text ("192.168.1.7"); nothing else is an address.
std::optional<std::uint32_t> ParseIPv4(std::string_view text);
