#include "FloodDestination.h"

#include <cstdint>

namespace flood {
namespace {

constexpr std::uint32_t kLoopbackNet = 127u << 24;

/// "A.B.C" as the top 24 bits of an address, or nullopt.
std::optional<std::uint32_t> ParseSubnet(std::string_view subnet) {
    const std::optional<std::uint32_t> asAddress = ParseIPv4(std::string(subnet) + ".0");
    if (!asAddress) return std::nullopt;
    return *asAddress;
}

}  // namespace

std::optional<IPEndPoint> CheckDestination(std::string_view address, int port,
                                           std::string_view subnet, std::string& problem) {
    const std::string quoted = "\"" + std::string(address) + "\"";
    const std::optional<std::uint32_t> parsed = ParseIPv4(address);
    if (!parsed) {
        problem = quoted + " is not an IPv4 address";
        return std::nullopt;
    }
    if (port < 1 || port > 65535) {
        problem = "port " + std::to_string(port) + " is not a port";
        return std::nullopt;
    }
    const IPEndPoint endpoint{*parsed, static_cast<std::uint16_t>(port)};
    if ((*parsed & 0xFF000000u) == kLoopbackNet) return endpoint;

    if (subnet.empty()) {
        problem = quoted + " is not a loopback address (127.0.0.0/8), and no test-host subnet " +
                  "was given";
        return std::nullopt;
    }
    const std::optional<std::uint32_t> net = ParseSubnet(subnet);
    if (!net) {
        problem = "the subnet \"" + std::string(subnet) + "\" is not A.B.C";
        return std::nullopt;
    }
    const std::uint32_t host = *parsed & 0xFFu;
    if ((*parsed & 0xFFFFFF00u) != *net || host == 0 || host == 255) {
        problem = quoted + " is neither a loopback address nor a host of " + std::string(subnet) +
                  ".1-254";
        return std::nullopt;
    }
    return endpoint;
}

}  // namespace flood
