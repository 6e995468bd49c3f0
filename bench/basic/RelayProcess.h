#pragma once
// A relay in a child process pinned to one CPU, so that the CPU time and the heap allocations
// measured are the relay's own and not the players'.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "OwnedFd.h"
#include "Relay.h"

namespace relaybench {

/// A UDP port that no socket holds now, on any address (the relays' port is chosen so).
std::uint16_t FreeUdpPort();

/// A relay's body in the child: runs until `stop` is set, after writing one byte to `readyFd`
/// once it listens; throws std::runtime_error when it cannot.
using RelayRun = std::function<void(const std::atomic<bool>& stop, int readyFd)>;

class RelayProcess final : public Relay {
  public:
    /// Starts `run` (named `name` in its errors) as the relay on `address`, as below.
    RelayProcess(std::string name, RelayRun run, const sockaddr_in& address, int cpu);
    /// Starts the relay on `address` (BasicServer: its port on every address, playing on the
    /// interface that holds `address`) and returns once it listens. Throws std::runtime_error
    /// with the reason when it does not.
    RelayProcess(RelayKind kind, const sockaddr_in& address, std::size_t maxPlayers, int cpu);
    ~RelayProcess() override;  // stops the relay and reaps the child
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    pid_t pid() const { return pid_; }
    const sockaddr_in& address() const override { return address_; }
    std::string Describe() const override;
    void BeginWindow() override;
    /// Also reads the child's VmRSS and VmHWM once it has answered.
    RelayUsage EndWindow() override;

  private:
    void Stop();

    sockaddr_in address_;
    int cpu_;
    pid_t pid_ = -1;
    OwnedFd control_;  // to the child: 'b' begin, 'e' end, closed to stop it
    OwnedFd report_;   // from the child: 'r' ready, then a RelayUsage per 'e'
};

}  // namespace relaybench
