/*
 * Runs two UDP relays that differ only in how they receive and send. Both bind, write the ready
 * byte and then loop until `stop` is set, passing each datagram to a RelayTable that decides
 * between an answer to the sender, a relay to the others and nothing. The table builds the reply
 * text once and the loop sends it to each receiver. The batching loop gathers up to 64 datagrams
 * and all their copies before sending, so its buffers and the table's records must stay in place
 * until the send is over.
 */
#include "ReferenceRelays.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "OwnedFd.h"
#include "RelayProtocol.h"
#include "TestAddresses.h"

namespace relaybench {
namespace {

// The receive buffers have this size, so a longer datagram would be cut off here.
constexpr std::size_t kMaxDatagram = 2048;
constexpr int kPollMs = 50;            // how soon a relay notices `stop`
constexpr unsigned kSendBatch = 1024;  // the kernel's limit for one sendmmsg

// Both sides are in network byte order, so they compare without conversion.
bool SameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

OwnedFd BindRelaySocket(const sockaddr_in& address) {
    OwnedFd socketFd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socketFd) throw std::system_error(errno, std::generic_category(), "relay socket");
    if (bind(socketFd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "binding the relay to " + EndpointText(address));
    return socketFd;
}

// Called after the bind: from then on the kernel queues datagrams for the socket, even before the
// loop first reads.
void SignalReady(int readyFd) {
    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1) throw std::system_error(errno, std::generic_category());
}

// False after 50 ms without data, and also when poll fails; the caller then checks `stop` and
// waits again.
bool WaitReadable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, kPollMs) > 0;
}

}  // namespace

// Up to maxPlayers joins, the reserve keeps the records from moving. RunBatchingRelay relies on
// this, as it holds pointers to endpoints while a later datagram of the same batch may add a
// record.
RelayTable::RelayTable(std::size_t maxPlayers) {
    records_.reserve(maxPlayers);
    index_.reserve(maxPlayers);
}

// On Action::None neither `out` nor `mover` is changed, so the caller may use them only after the
// other results, and `mover` only after Relay.
RelayTable::Action RelayTable::Handle(std::string_view text, const sockaddr_in& from,
                                      std::string& out, std::size_t& mover) {
    if (text.starts_with(kPosAndRot)) {
        // The fields are id, position and rotation with colons between: "A:1,2,3:0,90,0" gives id
        // "A", position "1,2,3" and rotation "0,90,0".
        const std::string_view fields = text.substr(kPosAndRot.size());
        const std::size_t idEnd = fields.find(':');
        // A missing first colon is passed on as npos; adding 1 to it would wrap to 0 and search
        // from the start again.
        const std::size_t positionEnd =
            idEnd == std::string_view::npos ? idEnd : fields.find(':', idEnd + 1);
        if (positionEnd == std::string_view::npos) return Action::None;
        // The transparent hash and comparison let the view be looked up without building a string
        // for each move.
        const auto found = index_.find(fields.substr(0, idEnd));
        if (found == index_.end()) return Action::None;
        Record& record = records_[found->second];
        if (!SameEndpoint(record.endpoint, from)) return Action::None;
        record.position.assign(fields.substr(idEnd + 1, positionEnd - idEnd - 1));
        // The rotation takes all that is left, further colons included.
        record.rotation.assign(fields.substr(positionEnd + 1));
        // The fields go out just as they came; only the prefix is replaced.
        out.assign(kUpdatePosAndRot).append(fields);
        mover = found->second;
        return Action::Relay;
    }
    if (text.starts_with(kJoinGame)) {
        const std::string_view id = text.substr(kJoinGame.size());
        // A second join with a known id gets no answer and leaves the first endpoint in place, so
        // an id can't be taken over from another address.
        if (id.empty() || index_.find(id) != index_.end()) return Action::None;
        // The size before the push is the index the new record will get, so this line must come
        // first.
        index_.emplace(std::string(id), records_.size());
        records_.push_back({std::string(id), from, {}, {}});
        out.assign(kJoinSuccess).append(id);
        return Action::AnswerJoin;
    }
    return Action::None;
}

void RunBatchingRelay(const sockaddr_in& address, std::size_t maxPlayers,
                      const std::atomic<bool>& stop, int readyFd) {
    constexpr std::size_t kReceiveBatch = 64;
    const OwnedFd relaySocket = BindRelaySocket(address);
    RelayTable table(maxPlayers);

    std::vector<std::array<char, kMaxDatagram>> received(kReceiveBatch);
    std::array<sockaddr_in, kReceiveBatch> senders{};
    std::array<iovec, kReceiveBatch> receiveVectors{};
    std::array<mmsghdr, kReceiveBatch> receiveHeaders{};
    // One reply per datagram, because the send vectors point into these strings until the whole
    // batch is sent.
    std::vector<std::string> replies(kReceiveBatch);
    for (std::string& reply : replies) reply.reserve(kMaxDatagram);
    // Every copy of every reply of one receive batch, sent together.
    std::vector<iovec> sendVectors(kReceiveBatch * maxPlayers);
    // A datagram makes at most one copy per player, so 64 times maxPlayers is enough as long as
    // the joined ids stay within maxPlayers. For 48 players that is 3,072 headers.
    std::vector<mmsghdr> sendHeaders(kReceiveBatch * maxPlayers);

    SignalReady(readyFd);
    while (!stop.load(std::memory_order_relaxed)) {
        if (!WaitReadable(relaySocket.get())) continue;
        // The kernel overwrites the name length, message length and flags, so every header is
        // reset before it is used again.
        for (std::size_t i = 0; i < kReceiveBatch; ++i) {
            receiveVectors[i] = {received[i].data(), kMaxDatagram};
            receiveHeaders[i] = {};
            receiveHeaders[i].msg_hdr.msg_name = &senders[i];
            receiveHeaders[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
            receiveHeaders[i].msg_hdr.msg_iov = &receiveVectors[i];
            receiveHeaders[i].msg_hdr.msg_iovlen = 1;
        }
        const int got = recvmmsg(relaySocket.get(), receiveHeaders.data(), kReceiveBatch,
                                 MSG_DONTWAIT, nullptr);
        if (got <= 0) continue;

        std::size_t copies = 0;
        // Stores pointers to the text and the address, not copies. The casts are there because the
        // socket structures have no const fields; sending only reads through them.
        auto addCopy = [&](const std::string& text, const sockaddr_in& to) {
            sendVectors[copies] = {const_cast<char*>(text.data()), text.size()};
            mmsghdr& header = sendHeaders[copies++];
            header = {};
            header.msg_hdr.msg_name = const_cast<sockaddr_in*>(&to);
            header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
            header.msg_hdr.msg_iov = &sendVectors[copies - 1];
            header.msg_hdr.msg_iovlen = 1;
        };
        // Datagrams are handled in order, so a player whose join comes early in the batch already
        // receives the moves that follow it.
        for (int i = 0; i < got; ++i) {
            const std::string_view text(received[i].data(), receiveHeaders[i].msg_len);
            std::size_t mover = 0;
            switch (table.Handle(text, senders[i], replies[i], mover)) {
                case RelayTable::Action::AnswerJoin:
                    addCopy(replies[i], senders[i]);
                    break;
                case RelayTable::Action::Relay:
                    for (std::size_t r = 0; r < table.size(); ++r)
                        if (r != mover) addCopy(replies[i], table.endpoint(r));
                    break;
                case RelayTable::Action::None:
                    break;
            }
        }
        // 64 moves among 48 players make 3,008 copies, sent as 1,024, 1,024 and 960. sendmmsg may
        // take fewer than asked, so the loop goes on from the first unsent one.
        for (std::size_t sent = 0; sent < copies;) {
            const unsigned batch =
                static_cast<unsigned>(std::min<std::size_t>(copies - sent, kSendBatch));
            const int done = sendmmsg(relaySocket.get(), &sendHeaders[sent], batch, 0);
            if (done <= 0) break;  // a failed send drops the rest of this batch
            sent += static_cast<std::size_t>(done);
        }
    }
}

// One datagram is finished before the next is read, so a single buffer and a single reply are
// enough. Every copy costs a system call of its own.
void RunNaiveRelay(const sockaddr_in& address, std::size_t maxPlayers,
                   const std::atomic<bool>& stop, int readyFd) {
    const OwnedFd relaySocket = BindRelaySocket(address);
    RelayTable table(maxPlayers);
    std::array<char, kMaxDatagram> buffer{};
    std::string reply;
    reply.reserve(kMaxDatagram);

    // A blocking receive that gives up now and then, so that `stop` is seen.
    const timeval timeout{0, kPollMs * 1000};
    // The timeout is 50,000 µs, the same 50 ms that the batching relay waits in poll.
    setsockopt(relaySocket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    SignalReady(readyFd);
    while (!stop.load(std::memory_order_relaxed)) {
        sockaddr_in from{};
        // recvfrom writes the address length back, so it is set anew for each call.
        socklen_t fromLength = sizeof from;
        const ssize_t got = recvfrom(relaySocket.get(), buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        // A timeout gives -1 and an empty datagram 0; both lead back to the check of `stop`.
        if (got <= 0) continue;
        std::size_t mover = 0;
        // The result is ignored: a copy that fails is lost, but the other receivers still get
        // theirs.
        const auto sendTo = [&](const sockaddr_in& to) {
            sendto(relaySocket.get(), reply.data(), reply.size(), 0,
                   reinterpret_cast<const sockaddr*>(&to), sizeof to);
        };
        switch (table.Handle({buffer.data(), static_cast<std::size_t>(got)}, from, reply, mover)) {
            case RelayTable::Action::AnswerJoin:
                sendTo(from);
                break;
            case RelayTable::Action::Relay:
                for (std::size_t r = 0; r < table.size(); ++r)
                    if (r != mover) sendTo(table.endpoint(r));
                break;
            case RelayTable::Action::None:
                break;
        }
    }
}

}  // namespace relaybench
