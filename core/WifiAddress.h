#pragma once
// The Wi-Fi address provider: the device's address on the local network it plays on. On
// Android a plugin answers through JNI; on a desktop the interfaces do: a wireless one if
// there is one, else the one of the default route, else the first non-loopback address. An
// interface setting overrides the choice.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "LocalAddress.h"

/// What the provider gives when it finds no address.
inline constexpr std::string_view kNoWifiAddress = "Invalid Response From JNI";

struct WifiAddress {
    std::string text;  // dotted address, or kNoWifiAddress
    /// The network's real broadcast address, when the provider knows the interface.
    std::optional<std::uint32_t> broadcast;
};

/// The desktop choice over an interface list; nullopt when nothing fits.
std::optional<InterfaceAddress> ChooseLocalNetworkInterface(
    std::span<const InterfaceAddress> addresses, std::string_view defaultRouteInterface,
    std::string_view selector);

/// The interface of the lowest-metric default route in the text of /proc/net/route.
std::string DefaultRouteInterface(std::string_view procNetRoute);

/// Asks the platform's provider.
WifiAddress GetWifiAddress(std::string_view selector);

/// Where a broadcast to the network goes: the known broadcast address, else the /24 rule on
/// the address text. nullopt with `problem` set when the text gives none.
std::optional<std::uint32_t> BroadcastDestination(const WifiAddress& address, std::string& problem);

/// Keeps the provider's answer for a second: sends may come every frame, and a lookup walks
/// every interface.
class WifiAddressCache {
  public:
    const WifiAddress& Get(std::string_view selector);

  private:
    WifiAddress value_;
    std::string selector_;
    std::chrono::steady_clock::time_point readAt_;
    bool valid_ = false;
};
