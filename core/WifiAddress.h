#pragma once
// The Wi-Fi address provider: the device's address on the local network it plays on. On
// Android a plugin answers through JNI; on a desktop it is the chosen interface of
// LocalNetwork, so that what a device shows and where it sends agree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "LocalNetwork.h"

/// What the provider gives when it finds no address.
inline constexpr std::string_view kNoWifiAddress = "Invalid Response From JNI";

struct WifiAddress {
    std::string text;  // dotted address, or kNoWifiAddress
    /// The network's real broadcast address, when the provider knows the interface.
    std::optional<std::uint32_t> broadcast;
};

/// The provider's answer: on a desktop, the chosen interface of `network`.
WifiAddress GetWifiAddress(const LocalNetwork& network);

/// Where a broadcast to the network goes: the known broadcast address, else the /24 rule on
/// the address text. nullopt with `problem` set when the text gives none.
std::optional<std::uint32_t> BroadcastDestination(const WifiAddress& address, std::string& problem);
