#pragma once
// The control connection between the players' host and the relays' host: text lines over TCP,
// so that either end can be read in a log or driven by hand.
#include <netinet/in.h>

#include <string>
#include <string_view>

#include "OwnedFd.h"

namespace relaybench {

class ControlChannel {
  public:
    /// Connects to `server`, trying again for up to `patienceMs` while nothing listens there
    /// yet (the other host may still be starting). Throws std::runtime_error when it cannot.
    static ControlChannel Connect(const sockaddr_in& server, int patienceMs);
    explicit ControlChannel(OwnedFd connected);

    /// Sends `line` and its newline; false when the other end is gone.
    bool Send(std::string_view line);

    enum class Got { Line, Closed, TimedOut };
    /// The next line, without its newline. Waits up to `timeoutMs` (-1: for ever); a line
    /// begun in a wait that timed out is finished by the next call.
    Got Receive(std::string& line, int timeoutMs);

  private:
    OwnedFd socket_;
    std::string pending_;  // received after the last line given out
};

}  // namespace relaybench
