#pragma once
// The relays' side of a benchmark between two test hosts: it listens for control connections
// (TCP) on one address and, for each, starts a fresh relay in a child process pinned to one
// CPU on a free UDP port of that address, measures it per window (the same figures as a local
// relay, taken here), and stops it when the connection closes. RemoteRelay.h has the exchange.
#include <netinet/in.h>

namespace relaybench {

struct RelayServerOptions {
    sockaddr_in control{};  // where it listens; the relays take the same address
    int cpu = 0;            // the relays' CPU
    double maxSeconds = 0;  // it ends by itself after so long
};

/// Serves until SIGTERM, SIGINT or SIGHUP, or for `maxSeconds`; 0 then. 1 when it cannot
/// listen, with the reason on standard error.
int ServeRelays(const RelayServerOptions& options);

}  // namespace relaybench
