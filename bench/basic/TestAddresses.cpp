/*
 * Parses and prints IPv4 endpoints and decides whether the benchmark may send to one.
 * RefusedDestination lets loopback through at once; another address must lie in the /24 named by
 * the environment, which must be private and present on one of this host's interfaces. Addresses
 * are compared in host byte order, so that a right shift leaves the network part.
 */
#include "TestAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ListArguments.h"
#include "RelayProtocol.h"

namespace relaybench {
namespace {

constexpr const char* kSubnetVariable = "LAN_SUBNET";  // set by lanhosts.sh on each test host

std::optional<std::uint32_t> ParseAddress(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

// Tests the three private ranges by their leading bits: 10/8, 172.16/12 (172 and then a high
// nibble of 1, so 172.16 to 172.31) and 192.168/16.
bool IsPrivate(std::uint32_t address) {
    return (address >> 24) == 10 || (address >> 20) == ((172u << 4) | 1u) ||
           (address >> 16) == ((192u << 8) | 168u);
}

// Whether one of this host's interfaces has an IPv4 address on the /24 `prefix`.
bool HostIsOnSubnet(std::uint32_t prefix) {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return false;
    // Frees the list on both returns below.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, freeifaddrs);
    for (const ifaddrs* entry = raw; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs gives a null address for an interface that has none.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* own = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if ((ntohl(own->sin_addr.s_addr) >> 8) == prefix) return true;
    }
    return false;
}

}  // namespace

std::optional<sockaddr_in> ParseEndpoint(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto address = ParseAddress(std::string(text.substr(0, colon)));
    const auto port = benchcommon::ParseNumber<std::uint16_t>(text.substr(colon + 1));
    if (!address || !port || *port == 0) return std::nullopt;
    return Ipv4Address(*address, *port);
}

std::string AddressText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

std::string EndpointText(const sockaddr_in& address) {
    return AddressText(address) + ":" + std::to_string(ntohs(address.sin_port));
}

std::string RefusedDestination(const sockaddr_in& address) {
    if (IsLoopback(address)) return {};
    const std::string text = AddressText(address);
    const char* subnet = std::getenv(kSubnetVariable);
    if (subnet == nullptr || *subnet == '\0') {
        return text + " is not on loopback (127/8), and this is no test host (" + kSubnetVariable +
               " is not set; run under tests/lan/lanhosts.sh)";
    }
    const auto network = ParseAddress(std::string(subnet) + ".0");
    if (!network || !IsPrivate(*network)) {
        return std::string(kSubnetVariable) + "=" + subnet + " is not a private /24";
    }
    if ((ntohl(address.sin_addr.s_addr) >> 8) != (*network >> 8)) {
        return text + " is not on the test subnet " + subnet + ".0/24";
    }
    // The variable alone is not enough, since it can also be set on a host that has no address on
    // that subnet.
    if (!HostIsOnSubnet(*network >> 8)) {
        return std::string("no interface of this host is on the test subnet ") + subnet +
               ".0/24 (not inside a test host?)";
    }
    return {};
}

}  // namespace relaybench
