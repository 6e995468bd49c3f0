#pragma once
// A relay in a child process pinned to one CPU, so that the CPU time and the heap allocations
// measured are the relay's own and not the players'.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "OwnedFd.h"

namespace relaybench {

enum class RelayKind { BasicServer, Batching, Naive };
const char* RelayName(RelayKind kind);

struct RelayUsage {
    double cpuSeconds = 0.0;       // user and system time of every thread of the relay
    std::int64_t allocations = 0;  // operator new calls
};

class RelayProcess {
  public:
    /// Starts the relay on 127.0.0.1:port (BasicServer: every address) and returns once it
    /// listens. Throws std::runtime_error with the reason when it does not.
    RelayProcess(RelayKind kind, std::uint16_t port, std::size_t maxPlayers, int cpu);
    ~RelayProcess();  // stops the relay and reaps the child
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    pid_t pid() const { return pid_; }
    /// Marks the start of a measured window; EndWindow gives what the relay used since.
    void BeginWindow();
    RelayUsage EndWindow();

  private:
    void Stop();

    pid_t pid_ = -1;
    OwnedFd control_;  // to the child: 'b' begin, 'e' end, closed to stop it
    OwnedFd report_;   // from the child: 'r' ready, then a RelayUsage per 'e'
};

}  // namespace relaybench
