#pragma once
// Two relays of the cube demo's moves written straight on a socket, to measure BasicServer
// against: one that batches with recvmmsg/sendmmsg, and a naive one with recvfrom and one
// sendto per receiver. Both keep the same table as the server: a record per joined id with
// the endpoint it joined from and its last place, a move relayed to every record but the
// mover's, and only when it comes from the mover's endpoint.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <netinet/in.h>

namespace relaybench {

class RelayTable {
  public:
    explicit RelayTable(std::size_t maxPlayers);

    enum class Action { None, AnswerJoin, Relay };
    /// Reads one datagram. A new join fills `out` with its JOIN_SUCCESS; a move from its
    /// player's endpoint fills `out` with the relay and `mover` with the player's record.
    Action Handle(std::string_view text, const sockaddr_in& from, std::string& out,
                  std::size_t& mover);

    std::size_t size() const { return records_.size(); }
    const sockaddr_in& endpoint(std::size_t record) const { return records_[record].endpoint; }

  private:
    struct Record {
        std::string id;
        sockaddr_in endpoint{};
        std::string position;
        std::string rotation;
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const {
            return std::hash<std::string_view>{}(id);
        }
    };

    std::vector<Record> records_;
    std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> index_;
};

/// Each runs until `stop` is set, after writing one byte to `readyFd` once it listens on
/// `address`. They throw std::system_error when the socket cannot be made.
void RunBatchingRelay(const sockaddr_in& address, std::size_t maxPlayers,
                      const std::atomic<bool>& stop, int readyFd);
void RunNaiveRelay(const sockaddr_in& address, std::size_t maxPlayers,
                   const std::atomic<bool>& stop, int readyFd);

}  // namespace relaybench
