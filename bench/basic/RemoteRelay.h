#pragma once
// A relay on another test host, started and measured by the relay server there
// (cubes_relay_bench --serve) over a control connection of its own. The relay's CPU time,
// allocations and memory are taken in its own process there, as for a local relay.
//
// The exchange, one line each way ("→" to the server):
//   → start KIND PLAYERS        ← ready PORT PID CPU  |  error TEXT
//   → begin                     (no answer: the window starts)
//   → end                       ← usage CPU-SECONDS ALLOCATIONS RSS-KB HWM-KB
//   closing the connection stops the relay.
#include <string>

#include "ControlChannel.h"
#include "Relay.h"

namespace relaybench {

class RemoteRelay final : public Relay {
  public:
    /// Asks the relay server at `server` for a fresh relay of `kind` and returns once it
    /// listens. Throws std::runtime_error with the server's reason when it does not.
    RemoteRelay(const sockaddr_in& server, RelayKind kind, int players);

    const sockaddr_in& address() const override { return address_; }
    std::string Describe() const override { return description_; }
    void BeginWindow() override;
    RelayUsage EndWindow() override;

  private:
    ControlChannel channel_;
    sockaddr_in address_;
    std::string description_;
};

}  // namespace relaybench
