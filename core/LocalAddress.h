#pragma once
// The device's own IPv4 interface addresses and the broadcast address of its network. The
// walk over the addresses is a pure function so that tests can hand it any interface list.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct InterfaceAddress {
    std::string name;
    std::uint32_t address = 0;               // host byte order
    std::uint32_t netmask = 0;               // 0 when unknown
    std::optional<std::uint32_t> broadcast;  // the interface's own, when it has one
    bool loopback = false;
    bool up = true;
    bool wireless = false;
};

/// Every IPv4 address of the device's interfaces, in interface order (getifaddrs).
std::vector<InterfaceAddress> ListInterfaceAddresses();

bool IsLoopback(const InterfaceAddress& entry);

/// Whether a setting ("eth0", "192.168.1.7") names this entry's interface or address.
bool Selects(const InterfaceAddress& entry, std::string_view selector);

/// The interface's broadcast address. An address set without one reports its own address (or
/// nothing) there: then, and for any other value outside its subnet, it is address | ~netmask;
/// by the /24 rule when even the netmask is unknown.
std::uint32_t BroadcastAddressOf(const InterfaceAddress& entry);

/// The /24 rule for a bare address text: everything before the last "." plus ".255".
/// nullopt when the text has no ".".
std::optional<std::string> BroadcastTextByLastDot(std::string_view addressText);
