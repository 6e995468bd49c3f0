#pragma once
// Where the benchmark may send: loopback, or the subnet of the test hosts that
// tests/lan/lanhosts.sh made (it names it in LAN_SUBNET, and this host has an address on it).
// Nothing else, so that a typo never aims a load at a real network.
#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

namespace relaybench {

/// "A.B.C.D:PORT" as an address, or none when it is not one (port 1 to 65535).
std::optional<sockaddr_in> ParseEndpoint(std::string_view text);
std::string AddressText(const sockaddr_in& address);   // "A.B.C.D"
std::string EndpointText(const sockaddr_in& address);  // "A.B.C.D:PORT"

/// Empty when the benchmark may send to `address`; otherwise why not.
std::string RefusedDestination(const sockaddr_in& address);

}  // namespace relaybench
