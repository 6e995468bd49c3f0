/*
 * Finds the device's Wi-Fi address and the destination for broadcasts on its network. The result
 * of GetWifiAddress feeds BroadcastDestination, which prefers the interface's own broadcast
 * address and otherwise derives one from the address text.
 */
#include "WifiAddress.h"

#include "IPEndPoint.h"
#include "JniUtil.h"

WifiAddress GetWifiAddress(const LocalNetwork& network) {
#if defined(__ANDROID__)
    static_cast<void>(network);
    // The plugin's answer is text alone, so `broadcast` stays empty and BroadcastDestination has
    // to work from the text.
    return {
        Kestrelfield::Jni::Util::StaticCall<std::string>("GetServerIP", std::string(kNoWifiAddress),
                                                         "com.brightmoss.hotspotbridge.IPManager"),
        std::nullopt};
#else
    if (!network.chosen) return {std::string(kNoWifiAddress), std::nullopt};
    return {IPv4Text(network.chosen->address), BroadcastAddressOf(*network.chosen)};
#endif
}

std::optional<std::uint32_t> BroadcastDestination(const WifiAddress& address,
                                                  std::string& problem) {
    if (address.broadcast) return address.broadcast;
    const std::optional<std::string> text = BroadcastTextByLastDot(address.text);
    if (!text) {
        problem = "the Wi-Fi address \"" + address.text + "\" gives no broadcast address";
        return std::nullopt;
    }
    // The derived text is parsed before use, since getting past the first step does not prove it
    // an address.
    const std::optional<std::uint32_t> broadcast = ParseIPv4(*text);
    if (!broadcast) {
        problem = "the Wi-Fi address \"" + address.text + "\" is no IPv4 address";
        return std::nullopt;
    }
    return broadcast;
}
