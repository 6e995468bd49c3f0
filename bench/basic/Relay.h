#pragma once
// A relay under measurement, in a child process of this one or on another test host: where
// its players send, and what the relay's own process used during a measured window.
#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace relaybench {

enum class RelayKind { BasicServer, Batching, Naive };
/// The name in the tables: "BasicServer", "recvmmsg/sendmmsg", "recvfrom/sendto".
const char* RelayName(RelayKind kind);
/// The name on the command line and the control connection: "basic", "batching", "naive".
const char* RelayArgument(RelayKind kind);
std::optional<RelayKind> ParseRelay(std::string_view argument);

struct RelayUsage {
    double cpuSeconds = 0.0;       // user and system time of every thread of the relay
    std::int64_t allocations = 0;  // operator new calls
    std::int64_t rssKb = 0;        // the relay process's VmRSS at the window's end
    std::int64_t hwmKb = 0;        // and its VmHWM
};

class Relay {
  public:
    virtual ~Relay() = default;
    /// Where the players send their joins and moves.
    virtual const sockaddr_in& address() const = 0;
    /// Which process relays, for a profiler: "pid N on CPU K", with the host when remote.
    virtual std::string Describe() const = 0;
    /// Marks the start of a measured window; EndWindow gives what the relay used since.
    virtual void BeginWindow() = 0;
    virtual RelayUsage EndWindow() = 0;
};

/// Starts a fresh relay of `kind` for `players` players and returns once it listens; throws
/// std::runtime_error with the reason when it does not.
using RelayStarter = std::function<std::unique_ptr<Relay>(RelayKind kind, int players)>;

}  // namespace relaybench
