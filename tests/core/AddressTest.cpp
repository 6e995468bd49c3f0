// The choice of the network a device plays on, the broadcast address of an interface and the
// desktop Wi-Fi address provider, over injected interface lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "IPEndPoint.h"
#include "LocalAddress.h"
#include "LocalNetwork.h"
#include "WifiAddress.h"

namespace {

// Feeds hand-built interface lists through the network choice and checks which address the device
// shows and sends to. Entry turns address texts into an interface record, and Down and Wireless
// return altered copies of one, so a table can reuse the same interface in several states. The
// table tests run one list per row through the functions under test and compare the result as
// text, with an empty optional standing for "nothing may be chosen". LocalAddress is the
// exception: it reads the real interfaces of the machine and so needs a loopback interface with
// 127.0.0.1.
InterfaceAddress Entry(std::string name, const char* address, const char* netmask,
                       std::optional<const char*> broadcast = std::nullopt) {
    InterfaceAddress entry;
    entry.name = std::move(name);
    // The parse result is dereferenced unchecked, so callers must pass a valid dotted-decimal text
    // here and for the netmask and broadcast.
    entry.address = *ParseIPv4(address);
    entry.netmask = netmask != nullptr ? *ParseIPv4(netmask) : 0;
    // Without a broadcast argument the field keeps the default of InterfaceAddress, which is what
    // the netmask-only rows rely on.
    if (broadcast) entry.broadcast = *ParseIPv4(*broadcast);
    // The flag follows the name alone, so an entry with another name counts as non-loopback
    // whatever its address is.
    entry.loopback = entry.name == "lo";
    return entry;
}

InterfaceAddress Loopback() {
    return Entry("lo", "127.0.0.1", "255.0.0.0");
}

// Works on a by-value copy, so the caller's const entry stays up and can appear in other rows of
// the same table.
InterfaceAddress Down(InterfaceAddress entry) {
    entry.up = false;
    return entry;
}

InterfaceAddress Wireless(InterfaceAddress entry) {
    entry.wireless = true;
    return entry;
}

TEST(BroadcastAddress, ComesFromTheInterfaceOrItsNetmask) {
    struct Case {
        const char* label;
        InterfaceAddress entry;
        const char* expected;
    };
    const Case cases[] = {
        {"a /24 with its broadcast", Entry("eth0", "192.168.1.7", "255.255.255.0", "192.168.1.255"),
         "192.168.1.255"},
        {"a /16 with its broadcast", Entry("eth0", "172.16.5.9", "255.255.0.0", "172.16.255.255"),
         "172.16.255.255"},
        {"a /16 with only its netmask", Entry("eth0", "172.16.5.9", "255.255.0.0"),
         "172.16.255.255"},
        {"a /23", Entry("wlan0", "10.1.2.3", "255.255.254.0", "10.1.3.255"), "10.1.3.255"},
        // Set as A/24 without "brd": the interface reports its own address as the broadcast.
        {"no broadcast attribute", Entry("eth0", "10.77.0.2", "255.255.255.0", "10.77.0.2"),
         "10.77.0.255"},
        {"a zero broadcast", Entry("eth0", "10.77.0.2", "255.255.255.0", "0.0.0.0"), "10.77.0.255"},
        {"a broadcast outside the subnet",
         Entry("eth0", "10.77.0.2", "255.255.255.0", "10.9.9.255"), "10.77.0.255"},
        {"no netmask known: the /24 rule", Entry("eth0", "10.0.0.5", nullptr), "10.0.0.255"},
        {"loopback", Loopback(), "127.255.255.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IPv4Text(BroadcastAddressOf(c.entry)), c.expected);
    }
}

// The address a device shows (GetIP: the broadcast of its network) and the one it sends to
// (the Wi-Fi provider's) come from one choice.
TEST(LocalNetworkChoice, WhatTheDeviceShowsAndWhereItSendsAgree) {
    const InterfaceAddress wired = Entry("eth0", "192.168.1.20", "255.255.255.0", "192.168.1.255");
    const InterfaceAddress wireless =
        Wireless(Entry("wlan0", "192.168.43.17", "255.255.255.0", "192.168.43.255"));
    const InterfaceAddress bridge = Entry("docker0", "172.17.0.1", "255.255.0.0", "172.17.255.255");
    const InterfaceAddress noBrd = Entry("veth0", "10.77.0.3", "255.255.255.0", "10.77.0.3");
    struct Case {
        const char* label;
        std::vector<InterfaceAddress> addresses;
        const char* defaultRoute;
        const char* selector;
        std::optional<const char*> address;    // the chosen interface's own address
        std::optional<const char*> broadcast;  // what it shows and sends to
    };
    // The first row has eth0 as default route and still expects wlan0, because wireless ranks
    // higher. Loopback is not chosen by itself, yet the selector "lo" may name it.
    const Case cases[] = {
        {"wired, wireless and a bridge listed last",
         {Loopback(), wired, wireless, bridge},
         "eth0",
         "",
         "192.168.43.17",
         "192.168.43.255"},
        {"wired and a bridge: the default route",
         {Loopback(), wired, bridge},
         "eth0",
         "",
         "192.168.1.20",
         "192.168.1.255"},
        {"an address without a broadcast attribute",
         {Loopback(), noBrd},
         "",
         "",
         "10.77.0.3",
         "10.77.0.255"},
        {"loopback only", {Loopback()}, "", "", std::nullopt, std::nullopt},
        {"the setting names the bridge",
         {wired, wireless, bridge},
         "eth0",
         "docker0",
         "172.17.0.1",
         "172.17.255.255"},
        {"the setting may name loopback",
         {Loopback(), wired},
         "",
         "lo",
         "127.0.0.1",
         "127.255.255.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both readings below start from this one description: Broadcast() gives the shown
        // address, while GetWifiAddress and BroadcastDestination give the one sent to.
        const LocalNetwork network = DescribeLocalNetwork(c.addresses, c.defaultRoute, c.selector);
        const std::optional<std::uint32_t> shown = network.Broadcast();
        const WifiAddress wifi = GetWifiAddress(network);
        std::string problem;
        const std::optional<std::uint32_t> sentTo = BroadcastDestination(wifi, problem);
        // These two asserts end the test on a mismatch, so the dereferences below are reached only
        // when both optionals hold a value.
        ASSERT_EQ(shown.has_value(), c.broadcast.has_value());
        ASSERT_EQ(sentTo.has_value(), c.broadcast.has_value()) << problem;
        if (c.broadcast) {
            EXPECT_EQ(IPv4Text(*shown), *c.broadcast);
            EXPECT_EQ(IPv4Text(*sentTo), *c.broadcast);
            EXPECT_EQ(wifi.text, *c.address);
        } else {
            EXPECT_EQ(wifi.text, kNoWifiAddress);
        }
        // Every listed interface counts as the device's own, not just the chosen one, and this
        // holds in the row where none is chosen.
        for (const InterfaceAddress& entry : c.addresses)
            EXPECT_TRUE(network.IsOwnAddress(entry.address)) << entry.name;
        // This address shares the subnet of wlan0 but belongs to no interface, so matching the
        // network part is not enough.
        EXPECT_FALSE(network.IsOwnAddress(*ParseIPv4("192.168.43.99")));
    }
}

TEST(WifiAddressProvider, PrefersWirelessThenTheDefaultRouteThenTheFirstAddress) {
    const InterfaceAddress eth0 = Entry("eth0", "10.0.0.5", "255.255.255.0");
    const InterfaceAddress eth1 = Entry("eth1", "172.16.5.9", "255.255.0.0");
    const InterfaceAddress wlan0 = Wireless(Entry("wlan0", "192.168.43.17", "255.255.255.0"));
    struct Case {
        const char* label;
        std::vector<InterfaceAddress> addresses;
        const char* defaultRoute;
        const char* selector;
        std::optional<std::string> chosen;  // interface name
    };
    // A selector that matches nothing yields no interface rather than falling back to the
    // automatic order, whereas a default route without an address (ppp0) does fall back. Loopback
    // stays unchosen even when the default route names it.
    const Case cases[] = {
        {"wireless first", {Loopback(), eth0, wlan0}, "eth0", "", "wlan0"},
        {"then the default route", {Loopback(), eth0, eth1}, "eth1", "", "eth1"},
        {"then the first address", {Loopback(), eth0, eth1}, "", "", "eth0"},
        {"a default route without an address", {Loopback(), eth0}, "ppp0", "", "eth0"},
        {"a wireless interface that is down", {Down(wlan0), eth1}, "", "", "eth1"},
        {"the setting names an absent interface", {eth0, wlan0}, "eth0", "eth1", std::nullopt},
        {"the setting by address", {eth0, eth1, wlan0}, "", "172.16.5.9", "eth1"},
        {"only loopback", {Loopback()}, "lo", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto chosen = ChooseLocalNetworkInterface(c.addresses, c.defaultRoute, c.selector);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->name, *c.chosen);
        }
    }
}

TEST(WifiAddressProvider, FindsTheDefaultRouteWithTheLowestMetric) {
    const std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t0002000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "tun0\t00000000\t00000000\t0000\t0\t0\t1\t00000000\t0\t0\t0\n";  // not up
    EXPECT_EQ(DefaultRouteInterface(table), "eth0");
    // A table without route rows, or no table at all, gives an empty name rather than an error.
    EXPECT_EQ(DefaultRouteInterface("Iface\tDestination\n"), "");
    EXPECT_EQ(DefaultRouteInterface(""), "");
}

TEST(WifiAddressProvider, BroadcastGoesToTheKnownAddressElseByTheLastDot) {
    struct Case {
        WifiAddress address;
        std::optional<const char*> destination;
    };
    const Case cases[] = {
        {{"172.16.5.9", *ParseIPv4("172.16.255.255")}, "172.16.255.255"},
        {{"192.168.43.17", std::nullopt}, "192.168.43.255"},
        {{"10.0.0.5", std::nullopt}, "10.0.0.255"},
        {{std::string(kNoWifiAddress), std::nullopt}, std::nullopt},
        {{"", std::nullopt}, std::nullopt},
        {{"1.2.3", std::nullopt}, std::nullopt},
        {{"fe80::1", std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.text);
        std::string problem;
        const auto destination = BroadcastDestination(c.address, problem);
        ASSERT_EQ(destination.has_value(), c.destination.has_value()) << problem;
        if (destination) {
            EXPECT_EQ(IPv4Text(*destination), *c.destination);
        } else {
            // The reason must quote the refused text, so for an empty address it has to contain a
            // bare pair of quotation marks.
            EXPECT_NE(problem.find("\"" + c.address.text + "\""), std::string::npos) << problem;
        }
    }
}

TEST(LocalAddress, ReadsTheDevicesOwnLoopbackInterface) {
    const std::vector<InterfaceAddress> addresses = ListInterfaceAddresses();
    bool foundLoopback = false;
    for (const InterfaceAddress& entry : addresses) {
        // Other addresses of the machine are skipped because their values differ from host to
        // host; this one has a known /8 broadcast.
        if (entry.address == *ParseIPv4("127.0.0.1")) {
            foundLoopback = true;
            EXPECT_TRUE(IsLoopback(entry));
            EXPECT_EQ(IPv4Text(BroadcastAddressOf(entry)), "127.255.255.255");
        }
    }
    EXPECT_TRUE(foundLoopback);
}

TEST(IPv4Text, ReadsOnlyDottedDecimalAddresses) {
    // The first octet sits in the highest byte: C0 is 192, A8 is 168, then 01 and 07.
    EXPECT_EQ(ParseIPv4("192.168.1.7"), 0xC0A80107u);
    EXPECT_EQ(IPv4Text(0xC0A80107u), "192.168.1.7");
    // The texts that nearly pass matter most: an octet of 256, a trailing space, a leading zero
    // and a fifth part must each be refused, not trimmed or cut short.
    for (const char* bad : {"", "192.168.1", "192.168.1.256", "192.168.1.7 ", "01.2.3.4", "a.b.c.d",
                            "1.2.3.4.5", "Invalid Response From JNI"}) {
        EXPECT_FALSE(ParseIPv4(bad).has_value()) << bad;
    }
}

}  // namespace
