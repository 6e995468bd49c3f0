#pragma once
// The players of the relay benchmark: plain UDP sockets, each sending one move 50 times a
// second to the relay and reading every relay of the others' moves. The relay is on loopback
// or on a test host of the same machine.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <netinet/in.h>

#include "OwnedFd.h"

namespace relaybench {

/// The latency histogram's last bucket: a latency shown at this value is this long or longer.
inline constexpr double kLatencyCeilingMicros = 500'000.0;

struct LoadResult {
    std::int64_t moves = 0;     // moves sent during the window
    std::int64_t expected = 0;  // relays of those moves: one to every other player
    std::int64_t relayed = 0;   // relays of those moves that arrived
    double p50Micros = 0.0;     // from sending a move to receiving one of its relays
    double p99Micros = 0.0;
    double Loss() const {
        return expected > 0 ? 1.0 - static_cast<double>(relayed) / static_cast<double>(expected)
                            : 0.0;
    }
};

/// What the players say: their join, how they see it answered, and what each sends every
/// tick. The first datagram of a tick is the move whose relays are matched to it: the relay
/// must read "UPDATE_POS_AND_ROT:<id>:<sequence>;..." (SequenceOfRelay); the others are read
/// and not counted.
struct PlayerProtocol {
    std::function<std::string(const std::string& id)> join;
    std::function<bool(std::string_view text, const std::string& id)> joined;
    std::function<void(std::vector<std::string>& tick, const std::string& id,
                       std::uint64_t sequence)>
        tick;
};

/// The cube demo's: JOIN_GAME, JOIN_SUCCESS and one POS_AND_ROT a tick.
PlayerProtocol CubeProtocol();

class Players {
  public:
    static constexpr int kMovesPerSecond = 50;

    /// Players of a relay on 127.0.0.1:relayPort.
    Players(int count, std::uint16_t relayPort, PlayerProtocol protocol = CubeProtocol());
    /// Players of a relay at `relay`; they bind to loopback when it is there, else to every
    /// address.
    Players(int count, const sockaddr_in& relay, PlayerProtocol protocol = CubeProtocol());
    Players(const Players&) = delete;
    Players& operator=(const Players&) = delete;

    /// Joins every player; false with `problem` set when some got no JOIN_SUCCESS in time.
    bool JoinAll(std::string& problem);

    struct Phases {
        std::chrono::milliseconds warmUp{500};
        std::chrono::milliseconds window{2000};
        std::chrono::milliseconds drain{300};  // moves go on; late relays of the window count
        std::function<void()> windowBegins;
        std::function<void()> windowEnds;
    };
    LoadResult Run(const Phases& phases);

  private:
    struct Receiver;
    void Receive(Receiver& receiver);

    int count_;
    sockaddr_in relay_;
    PlayerProtocol protocol_;
    std::vector<OwnedFd> sockets_;
    std::vector<std::string> ids_;
};

}  // namespace relaybench
