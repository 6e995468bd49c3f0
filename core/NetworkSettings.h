#pragma once
// Which local network the device plays on, and an optional server to join by address, from
// the environment (LANARCADE_INTERFACE, LANARCADE_SERVER) or the command line (--interface,
// --server). Endpoints take a copy of the process default when they are created.
#include <string>
#include <vector>

struct NetworkSettings {
    static constexpr const char* kInterfaceVariable = "LANARCADE_INTERFACE";
    static constexpr const char* kServerVariable = "LANARCADE_SERVER";

    /// An interface name ("wlan0") or one of the device's IPv4 addresses; empty: choose.
    std::string interfaceSelector;
    /// A server's IPv4 address: messages to the server go there instead of by broadcast.
    std::string serverAddress;

    static NetworkSettings FromEnvironment();

    /// Takes "--interface NAME|ADDRESS" and "--server ADDRESS" (or "--option=value") out of
    /// args, later ones overriding these settings. Returns an error text, empty when fine.
    std::string TakeCommandLineOptions(std::vector<std::string>& args);

    /// What is wrong with the settings, empty when nothing is.
    std::string Problem() const;

    /// The settings that new endpoints copy: FromEnvironment() until SetProcessDefault.
    static NetworkSettings ProcessDefault();
    static void SetProcessDefault(NetworkSettings settings);
};
