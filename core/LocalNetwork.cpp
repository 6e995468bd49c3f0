/*
 * Chooses the interface that stands for the local network and gathers the device's own addresses
 * beside it. The routing table supplies the default route's interface name, the interface list
 * supplies the candidates, and the choice is made from these values without touching the system.
 * The cache repeats that reading when its result is too old or the selector changes.
 */
#include "LocalNetwork.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::string ReadDefaultRouteInterface() {
    std::ifstream file("/proc/net/route");
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return DefaultRouteInterface(text.str());
}

}  // namespace

std::optional<std::uint32_t> LocalNetwork::Broadcast() const {
    if (!chosen) return std::nullopt;
    return BroadcastAddressOf(*chosen);
}

bool LocalNetwork::IsOwnAddress(std::uint32_t address) const {
    return std::find(ownAddresses.begin(), ownAddresses.end(), address) != ownAddresses.end();
}

std::optional<InterfaceAddress> ChooseLocalNetworkInterface(
    std::span<const InterfaceAddress> addresses, std::string_view defaultRouteInterface,
    std::string_view selector) {
    // An explicit selector is final: it may pick a loopback or inactive interface, and when it
    // matches nothing there is no fallback to the automatic choice.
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
    // Without a selector the order is the first wireless interface, then the one with the default
    // route, then the first usable one. With eth0 holding the default route and wlan0 up, wlan0
    // wins.
    for (const InterfaceAddress* entry : usable) {
        if (entry->wireless) return *entry;
    }
    for (const InterfaceAddress* entry : usable) {
        if (!defaultRouteInterface.empty() && entry->name == defaultRouteInterface) return *entry;
    }
    if (!usable.empty()) return *usable.front();
    return std::nullopt;
}

LocalNetwork DescribeLocalNetwork(std::span<const InterfaceAddress> addresses,
                                  std::string_view defaultRouteInterface,
                                  std::string_view selector) {
    LocalNetwork network;
    network.chosen = ChooseLocalNetworkInterface(addresses, defaultRouteInterface, selector);
    network.ownAddresses.reserve(addresses.size());
    // Every address is kept, loopback and inactive ones included, whichever interface was chosen
    // or even if none was.
    for (const InterfaceAddress& entry : addresses) network.ownAddresses.push_back(entry.address);
    return network;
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
        // A line with fewer than eight fields is skipped.
        if (!(fields >> name >> destination >> gateway >> flags >> references >> use >> metric >>
              mask))
            continue;
        // A default route matches every destination, so both its destination and its mask are
        // zero.
        if (destination != "00000000" || mask != "00000000") continue;
        unsigned long flagBits = 0;
        unsigned long metricValue = 0;
        try {
            // Flags are hexadecimal and the metric is decimal: flags "0003" have the up bit set. A
            // number that cannot be parsed drops only its own line.
            flagBits = std::stoul(flags, nullptr, 16);
            metricValue = std::stoul(metric);
        } catch (const std::exception&) {
            continue;
        }
        if ((flagBits & kRouteUp) == 0) continue;
        // The lowest metric wins, and the strict comparison keeps the earlier line on a tie:
        // metrics 600, 100 and 100 choose the second.
        if (best.empty() || metricValue < bestMetric) {
            best = name;
            bestMetric = metricValue;
        }
    }
    return best;
}

LocalNetwork ReadLocalNetwork(std::string_view selector) {
    const std::vector<InterfaceAddress> addresses = ListInterfaceAddresses();
    return DescribeLocalNetwork(addresses, ReadDefaultRouteInterface(), selector);
}

const LocalNetwork& LocalNetworkCache::Get(std::string_view selector) {
    const auto now = std::chrono::steady_clock::now();
    // The selector is part of the check because a result read for one selector may be wrong for
    // another. The steady clock keeps changes of the system time from stretching or cutting the
    // lifetime.
    if (!valid_ || selector_ != selector || now - readAt_ >= kLifetime) {
        value_ = ReadLocalNetwork(selector);
        selector_ = selector;
        readAt_ = now;
        valid_ = true;
    }
    // The reference shows the cached value itself, so a later call that reads again changes what
    // an earlier caller still holds.
    return value_;
}
