#pragma once
// The relay benchmark's command line.
#include <netinet/in.h>

#include <optional>
#include <vector>

#include "Relay.h"

namespace relaybench {

struct BenchOptions {
    std::vector<int> players{16, 32, 48, 64, 80};
    std::vector<RelayKind> relays{RelayKind::BasicServer, RelayKind::Batching, RelayKind::Naive};
    double windowSeconds = 3.0;
    double warmUpSeconds = 0.5;
    double maxSeconds = 330.0;
    int cpu = -1;  // the relay's CPU (with --remote: the CPU the players keep off); -1: the last
    std::optional<RelayKind> hold;  // one load, for a profiler
    int holdPlayers = 0;
    double holdSeconds = 0.0;
    std::optional<sockaddr_in> serve;   // be the relay server of a run between test hosts
    std::optional<sockaddr_in> remote;  // the players of a run against that server
};

/// Reads the command line; on a mistake it says what is wrong, shows the usage and exits 2.
BenchOptions ParseBenchOptions(int argc, char** argv);

}  // namespace relaybench
