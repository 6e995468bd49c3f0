#pragma once
// The network the device plays on, chosen once for everything: the address a device shows,
// the broadcast address it sends to and the check "does this datagram come from this very
// device" all read the same answer. Reading the interfaces walks every one of them, so the
// answer is kept for a second rather than looked up per datagram.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "IPEndPoint.h"
#include "LocalAddress.h"

struct LocalNetwork {
    /// The interface the device plays on; nullopt when it has no network.
    std::optional<InterfaceAddress> chosen;
    /// Every IPv4 address of the device's own interfaces, loopback included.
    std::vector<std::uint32_t> ownAddresses;

    /// The chosen interface's broadcast address, when there is one.
    std::optional<std::uint32_t> Broadcast() const;
    /// Whether the address belongs to this device.
    bool IsOwnAddress(std::uint32_t address) const;
};

/// The desktop choice over an interface list: the interface a setting names; else a wireless
/// one; else the one of the default route; else the first usable (up, non-loopback) address.
std::optional<InterfaceAddress> ChooseLocalNetworkInterface(
    std::span<const InterfaceAddress> addresses, std::string_view defaultRouteInterface,
    std::string_view selector);

/// The whole answer over an interface list (pure, for tests).
LocalNetwork DescribeLocalNetwork(std::span<const InterfaceAddress> addresses,
                                  std::string_view defaultRouteInterface,
                                  std::string_view selector);

/// The interface of the lowest-metric default route in the text of /proc/net/route.
std::string DefaultRouteInterface(std::string_view procNetRoute);

/// Reads the device's interfaces and its default route now.
LocalNetwork ReadLocalNetwork(std::string_view selector);

/// Keeps ReadLocalNetwork's answer for a second. Main thread only, like the endpoint.
class LocalNetworkCache {
  public:
    static constexpr auto kLifetime = std::chrono::seconds(1);

    const LocalNetwork& Get(std::string_view selector);

  private:
    LocalNetwork value_;
    std::string selector_;
    std::chrono::steady_clock::time_point readAt_;
    bool valid_ = false;
};
