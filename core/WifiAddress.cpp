#include "WifiAddress.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "IPEndPoint.h"
#include "JniUtil.h"

namespace {

constexpr auto kCacheLifetime = std::chrono::seconds(1);
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::string ReadDefaultRouteInterface() {
    std::ifstream file("/proc/net/route");
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return DefaultRouteInterface(text.str());
}

}  // namespace

std::optional<InterfaceAddress> ChooseLocalNetworkInterface(
    std::span<const InterfaceAddress> addresses, std::string_view defaultRouteInterface,
    std::string_view selector) {
    if (!selector.empty()) {
        for (const InterfaceAddress& entry : addresses) {
            if (Selects(entry, selector)) return entry;
        }
        return std::nullopt;
    }
    std::vector<const InterfaceAddress*> usable;
    for (const InterfaceAddress& entry : addresses) {
        if (entry.up && !IsLoopback(entry)) usable.push_back(&entry);
    }
    for (const InterfaceAddress* entry : usable) {
        if (entry->wireless) return *entry;
    }
    for (const InterfaceAddress* entry : usable) {
        if (!defaultRouteInterface.empty() && entry->name == defaultRouteInterface) return *entry;
    }
    if (!usable.empty()) return *usable.front();
    return std::nullopt;
}

std::string DefaultRouteInterface(std::string_view procNetRoute) {
    std::istringstream lines{std::string(procNetRoute)};
    std::string line;
    std::getline(lines, line);  // the header
    std::string best;
    unsigned long bestMetric = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, references, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> references >> use >> metric >>
              mask))
            continue;
        if (destination != "00000000" || mask != "00000000") continue;
        unsigned long flagBits = 0;
        unsigned long metricValue = 0;
        try {
            flagBits = std::stoul(flags, nullptr, 16);
            metricValue = std::stoul(metric);
        } catch (const std::exception&) {
            continue;
        }
        if ((flagBits & kRouteUp) == 0) continue;
        if (best.empty() || metricValue < bestMetric) {
            best = name;
            bestMetric = metricValue;
        }
    }
    return best;
}

WifiAddress GetWifiAddress(std::string_view selector) {
#if defined(__ANDROID__)
    static_cast<void>(selector);
    return {
        Kestrelfield::Jni::Util::StaticCall<std::string>("GetServerIP", std::string(kNoWifiAddress),
                                                         "com.brightmoss.hotspotbridge.IPManager"),
        std::nullopt};
#else
    const std::vector<InterfaceAddress> addresses = ListInterfaceAddresses();
    const std::optional<InterfaceAddress> chosen =
        ChooseLocalNetworkInterface(addresses, ReadDefaultRouteInterface(), selector);
    if (!chosen) return {std::string(kNoWifiAddress), std::nullopt};
    return {IPv4Text(chosen->address), BroadcastAddressOf(*chosen)};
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
    const std::optional<std::uint32_t> broadcast = ParseIPv4(*text);
    if (!broadcast) {
        problem = "the Wi-Fi address \"" + address.text + "\" is no IPv4 address";
        return std::nullopt;
    }
    return broadcast;
}

const WifiAddress& WifiAddressCache::Get(std::string_view selector) {
    const auto now = std::chrono::steady_clock::now();
    if (!valid_ || selector_ != selector || now - readAt_ >= kCacheLifetime) {
        value_ = GetWifiAddress(selector);
        selector_ = selector;
        readAt_ = now;
        valid_ = true;
    }
    return value_;
}
