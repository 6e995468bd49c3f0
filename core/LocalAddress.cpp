/*
 * Reads the system's interface list into plain records, with addresses turned into host byte
 * order, and answers questions about one record. Only the listing and its wireless check touch the
 * system; the other functions work on their arguments alone.
 */
#include "LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <filesystem>
#include <memory>

#include "IPEndPoint.h"

namespace {

// The caller must have checked for AF_INET, since the cast reads the address as an IPv4 one.
std::uint32_t AddressOf(const sockaddr* address) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return ntohl(ipv4->sin_addr.s_addr);
}

bool HasWirelessExtensions(const std::string& interfaceName) {
    std::error_code ignored;
    // With an error code, a failed lookup counts as not wireless instead of throwing.
    return std::filesystem::exists("/sys/class/net/" + interfaceName + "/wireless", ignored);
}

struct FreeInterfaceList {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

}  // namespace

std::vector<InterfaceAddress> ListInterfaceAddresses() {
    std::vector<InterfaceAddress> result;
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return result;
    // Owns the list from here on, so it is freed even if building a record throws.
    const std::unique_ptr<ifaddrs, FreeInterfaceList> list(raw);
    for (const ifaddrs* entry = raw; entry != nullptr; entry = entry->ifa_next) {
        // Interfaces without an address have a null pointer here, and one with several IPv4
        // addresses gives one record for each.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress item;
        item.name = entry->ifa_name;
        item.address = AddressOf(entry->ifa_addr);
        if (entry->ifa_netmask != nullptr) item.netmask = AddressOf(entry->ifa_netmask);
        // ifa_broadaddr shares its storage with the peer address of point-to-point links.
        if ((entry->ifa_flags & IFF_BROADCAST) != 0 && entry->ifa_broadaddr != nullptr)
            item.broadcast = AddressOf(entry->ifa_broadaddr);
        item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        item.up = (entry->ifa_flags & IFF_UP) != 0;
        item.wireless = HasWirelessExtensions(item.name);
        result.push_back(std::move(item));
    }
    return result;
}

bool IsLoopback(const InterfaceAddress& entry) {
    return entry.loopback || (entry.address >> 24) == 127;
}

bool Selects(const InterfaceAddress& entry, std::string_view selector) {
    if (selector.empty()) return false;
    if (entry.name == selector) return true;
    const std::optional<std::uint32_t> address = ParseIPv4(selector);
    return address && *address == entry.address;
}

std::uint32_t BroadcastAddressOf(const InterfaceAddress& entry) {
    const std::uint32_t mask = entry.netmask != 0 ? entry.netmask : 0xFFFFFF00u;
    const std::uint32_t fromMask = (entry.address & mask) | ~mask;
    if (!entry.broadcast) return fromMask;
    const std::uint32_t reported = *entry.broadcast;
    const bool inSubnet = (reported & mask) == (entry.address & mask);
    // A reported value is used only if it lies in the subnet and differs from the interface's own
    // address.
    if (reported == 0 || reported == entry.address || !inSubnet) return fromMask;
    return reported;
}

std::optional<std::string> BroadcastTextByLastDot(std::string_view addressText) {
    const std::size_t lastDot = addressText.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    return std::string(addressText.substr(0, lastDot)) + ".255";
}
