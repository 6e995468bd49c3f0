/*
 * Gathers the interface choice and server address from the environment, lets command-line options
 * replace them, and holds one process-wide copy behind a mutex. That copy is filled from the
 * environment by the first read, unless settings were stored before it. The address is checked
 * when options are taken or Problem() is called, not while the environment is read.
 */
#include "NetworkSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "IPEndPoint.h"

namespace {

// An unset variable and an empty one both give an empty string, so callers cannot tell them apart.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

struct ProcessDefaultState {
    std::mutex mutex;
    std::optional<NetworkSettings> settings;
};

ProcessDefaultState& DefaultState() {
    static ProcessDefaultState state;
    return state;
}

}  // namespace

NetworkSettings NetworkSettings::FromEnvironment() {
    NetworkSettings settings;
    settings.interfaceSelector = EnvironmentValue(kInterfaceVariable);
    settings.serverAddress = EnvironmentValue(kServerVariable);
    return settings;
}

std::string NetworkSettings::TakeCommandLineOptions(std::vector<std::string>& args) {
    struct Option {
        std::string_view flag;
        std::string* target;
    };
    const Option options[] = {{"--interface", &interfaceSelector}, {"--server", &serverAddress}};
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        bool taken = false;
        // The '=' check after the flag keeps a longer word such as "--servers" from matching
        // "--server"; it stays in args.
        for (const Option& option : options) {
            if (arg == option.flag) {
                // Returns before args is replaced, so the caller's list is still whole.
                if (i + 1 >= args.size()) return std::string(option.flag) + " needs a value";
                *option.target = args[++i];
                taken = true;
            } else if (arg.starts_with(option.flag) && arg.size() > option.flag.size() &&
                       arg[option.flag.size()] == '=') {
                *option.target = std::string(arg.substr(option.flag.size() + 1));
                taken = true;
            }
            if (taken) break;
        }
        if (!taken) rest.push_back(args[i]);
    }
    args = std::move(rest);
    return Problem();
}

std::string NetworkSettings::Problem() const {
    if (!serverAddress.empty() && !ParseIPv4(serverAddress)) {
        return "the server address \"" + serverAddress +
               "\" is not an IPv4 address (dotted decimal, like 192.168.1.7)";
    }
    return {};
}

NetworkSettings NetworkSettings::ProcessDefault() {
    ProcessDefaultState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    if (!state.settings) state.settings = FromEnvironment();
    // Returns a copy, made while the lock is held.
    return *state.settings;
}

void NetworkSettings::SetProcessDefault(NetworkSettings settings) {
    ProcessDefaultState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}
