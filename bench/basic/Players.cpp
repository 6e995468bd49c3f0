#include "Players.h"

#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "RelayProtocol.h"

namespace relaybench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// 1,000,000 µs over 50 moves gives 20,000 µs, so each player has a 20 ms tick.
constexpr auto kTick = std::chrono::microseconds(1'000'000 / Players::kMovesPerSecond);
constexpr int kReceiverThreads = 4;
constexpr unsigned kReceiveBatch = 32;
constexpr std::size_t kMaxDatagram = 512;
constexpr std::int64_t kBucketNanos = 10'000;  // latency histogram: 10 µs buckets
constexpr std::size_t kBuckets = 50'000;       // up to half a second
// 50,000 buckets of 10,000 ns make 500,000 µs, the ceiling the header publishes; changing one of
// the three alone stops the build.
static_assert(kBuckets * kBucketNanos / 1000 == static_cast<std::int64_t>(kLatencyCeilingMicros));
// As a window bound this means "not reached yet": a first bound of kNone lets no sequence count,
// an end bound of kNone leaves the window open.
constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
constexpr int kJoinGroup = 16;  // joins sent together, so the relay's socket never overflows
constexpr auto kJoinLimit = 5s;
constexpr int kClientReceiveBuffer = 1 << 20;  // the players never drop what the relay sent

std::int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Walks the buckets until the running count passes the wanted rank, then gives that bucket's upper
// edge, so a latency is rounded up by at most 10 µs. With 200 samples and 0.99, wanted is 198 and
// the bucket holding the 199th sample is chosen. An empty histogram gives 0.
double PercentileMicros(const std::vector<std::uint64_t>& histogram, double fraction) {
    std::uint64_t total = 0;
    for (const std::uint64_t n : histogram) total += n;
    if (total == 0) return 0.0;
    const auto wanted = static_cast<std::uint64_t>(fraction * static_cast<double>(total));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < histogram.size(); ++i) {
        seen += histogram[i];
        if (seen > wanted) return static_cast<double>(i + 1) * kBucketNanos / 1000.0;
    }
    return static_cast<double>(histogram.size()) * kBucketNanos / 1000.0;
}

}  // namespace

PlayerProtocol CubeProtocol() {
    return {
        [](const std::string& id) { return std::string(kJoinGame) + id; },
        [](std::string_view text, const std::string& id) {
            return text.starts_with(kJoinSuccess) && text.substr(kJoinSuccess.size()) == id;
        },
        [](std::vector<std::string>& tick, const std::string& id, std::uint64_t sequence) {
            tick.resize(1);
            BuildMove(tick[0], id, sequence);
        },
    };
}

// Counts and histogram belong to one reader thread, so they need no atomics; Run reads them once
// the threads have joined. The pointers lead to locals of Run, which outlive the threads.
struct Players::Receiver {
    std::vector<int> sockets;
    std::int64_t relayed = 0;
    std::vector<std::uint64_t> histogram = std::vector<std::uint64_t>(kBuckets, 0);
    const std::vector<std::atomic<std::int64_t>>* sentAt = nullptr;
    const std::atomic<std::uint64_t>* windowFirst = nullptr;
    const std::atomic<std::uint64_t>* windowEnd = nullptr;
    const std::atomic<bool>* stop = nullptr;
};

Players::Players(int count, std::uint16_t relayPort, PlayerProtocol protocol)
    : Players(count, LoopbackAddress(relayPort), std::move(protocol)) {}

Players::Players(int count, const sockaddr_in& relay, PlayerProtocol protocol)
    : count_(count), relay_(relay), protocol_(std::move(protocol)) {
    const sockaddr_in local = IsLoopback(relay) ? LoopbackAddress(0) : Ipv4Address(INADDR_ANY, 0);
    for (int i = 0; i < count; ++i) {
        OwnedFd& owned = sockets_.emplace_back(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        if (!owned) throw std::runtime_error(std::string("player socket: ") + std::strerror(errno));
        const int fd = owned.get();
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kClientReceiveBuffer, sizeof kClientReceiveBuffer);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            throw std::runtime_error(std::string("binding a player: ") + std::strerror(errno));
        ids_.push_back(PlayerId(i));
    }
}

bool Players::JoinAll(std::string& problem) {
    std::vector<bool> joined(static_cast<std::size_t>(count_), false);
    std::array<char, kMaxDatagram> buffer{};
    auto readWaiting = [&] {
        for (int i = 0; i < count_; ++i) {
            ssize_t got = 0;
            while ((got = recv(sockets_[i].get(), buffer.data(), buffer.size(), MSG_DONTWAIT)) >
                   0) {
                const std::string_view text(buffer.data(), static_cast<std::size_t>(got));
                if (protocol_.joined(text, ids_[i])) joined[i] = true;
            }
        }
    };
    for (int i = 0; i < count_; ++i) {
        const std::string join = protocol_.join(ids_[i]);
        sendto(sockets_[i].get(), join.data(), join.size(), 0,
               reinterpret_cast<const sockaddr*>(&relay_), sizeof relay_);
        if ((i + 1) % kJoinGroup == 0) {
            std::this_thread::sleep_for(20ms);
            readWaiting();
        }
    }
    const auto deadline = Clock::now() + kJoinLimit;
    while (std::count(joined.begin(), joined.end(), true) < count_ && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        readWaiting();
    }
    const auto missing = count_ - std::count(joined.begin(), joined.end(), true);
    if (missing > 0) {
        problem = std::to_string(missing) + " of " + std::to_string(count_) +
                  " players got no JOIN_SUCCESS";
        return false;
    }
    // The joins' SPAWN_PLAYER messages are still coming in.
    std::this_thread::sleep_for(100ms);
    readWaiting();
    return true;
}

void Players::Receive(Receiver& receiver) {
    // The players poll without sleeping: a sleeping reader makes every delivery on loopback
    // wake it, and the relay's CPU would pay for that, which a real network card spares it.
    std::vector<std::array<char, kMaxDatagram>> buffers(kReceiveBatch);
    std::array<iovec, kReceiveBatch> vectors{};
    std::array<mmsghdr, kReceiveBatch> headers{};
    while (!receiver.stop->load(std::memory_order_relaxed)) {
        for (const int fd : receiver.sockets) {
            // The kernel writes lengths and flags into the headers, so they are set up afresh
            // before each call.
            for (unsigned i = 0; i < kReceiveBatch; ++i) {
                vectors[i] = {buffers[i].data(), kMaxDatagram};
                headers[i] = {};
                headers[i].msg_hdr.msg_iov = &vectors[i];
                headers[i].msg_hdr.msg_iovlen = 1;
            }
            const int got = recvmmsg(fd, headers.data(), kReceiveBatch, MSG_DONTWAIT, nullptr);
            if (got <= 0) continue;
            // One clock reading serves the whole batch, taken after the call returned, so time
            // spent waiting in the socket counts as latency.
            const std::int64_t now = NowNanos();
            const std::uint64_t first = receiver.windowFirst->load(std::memory_order_relaxed);
            const std::uint64_t end = receiver.windowEnd->load(std::memory_order_relaxed);
            for (int i = 0; i < got; ++i) {
                // The bounds check also keeps the index inside sentAt. Run stores the end bound
                // before it sends the first move beyond the window.
                const auto sequence = SequenceOfRelay({buffers[i].data(), headers[i].msg_len});
                if (!sequence || *sequence < first || *sequence >= end) continue;
                ++receiver.relayed;
                const std::int64_t sent =
                    (*receiver.sentAt)[*sequence].load(std::memory_order_relaxed);
                // A latency of 237,000 ns falls in bucket 23, which is reported as 240 µs.
                const auto bucket =
                    static_cast<std::size_t>(std::max<std::int64_t>(0, now - sent) / kBucketNanos);
                // Anything of half a second or more lands in the last bucket: 0.7 s would be
                // bucket 70,000 and is counted in 49,999.
                ++receiver.histogram[std::min(bucket, kBuckets - 1)];
            }
        }
    }
}

LoadResult Players::Run(const Phases& phases) {
    const auto total = phases.warmUp + phases.window + phases.drain;
    const auto ticks = static_cast<std::size_t>(total / kTick) + 1;
    std::vector<std::atomic<std::int64_t>> sentAt(ticks * static_cast<std::size_t>(count_));
    std::atomic<std::uint64_t> windowFirst{kNone};
    std::atomic<std::uint64_t> windowEnd{kNone};
    std::atomic<bool> stop{false};

    // Busy readers need CPUs of their own; the sender keeps one.
    cpu_set_t allowed{};
    sched_getaffinity(0, sizeof allowed, &allowed);
    const int spareCpus = CPU_COUNT(&allowed) - 1;
    const int receiverCount = std::clamp(std::min(kReceiverThreads, spareCpus), 1, count_);
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int r = 0; r < receiverCount; ++r) {
        auto receiver = std::make_unique<Receiver>();
        for (int i = r; i < count_; i += receiverCount)
            receiver->sockets.push_back(sockets_[i].get());
        receiver->sentAt = &sentAt;
        receiver->windowFirst = &windowFirst;
        receiver->windowEnd = &windowEnd;
        receiver->stop = &stop;
        receivers.push_back(std::move(receiver));
    }
    {
        std::vector<std::jthread> threads;
        // Declared after the threads, so it goes first: a window callback that throws still
        // lets the readers end before they are joined.
        const struct StopReaders {
            std::atomic<bool>& stop;
            ~StopReaders() { stop = true; }
        } stopReaders{stop};
        for (auto& receiver : receivers)
            threads.emplace_back([this, r = receiver.get()] { Receive(*r); });

        const auto start = Clock::now() + kTick;
        const auto windowStart = start + phases.warmUp;
        const auto windowStop = windowStart + phases.window;
        std::vector<std::string> datagrams;
        std::uint64_t sequence = 0;
        for (std::size_t tick = 0; tick < ticks; ++tick) {
            const auto tickTime = start + tick * kTick;
            if (windowFirst == kNone && tickTime >= windowStart) {
                windowFirst = sequence;
                if (phases.windowBegins) phases.windowBegins();
            }
            if (windowEnd == kNone && tickTime >= windowStop) {
                windowEnd = sequence;
                if (phases.windowEnds) phases.windowEnds();
            }
            for (int i = 0; i < count_; ++i) {
                // The players' moves spread over the tick, as independent devices send them.
                std::this_thread::sleep_until(tickTime + i * kTick / count_);
                protocol_.tick(datagrams, ids_[i], sequence);
                sentAt[sequence].store(NowNanos(), std::memory_order_relaxed);
                for (const std::string& datagram : datagrams) {
                    sendto(sockets_[i].get(), datagram.data(), datagram.size(), 0,
                           reinterpret_cast<const sockaddr*>(&relay_), sizeof relay_);
                }
                ++sequence;
            }
        }
        std::this_thread::sleep_for(50ms);  // the last relays of the drain arrive
    }

    LoadResult result;
    result.moves = static_cast<std::int64_t>(windowEnd - windowFirst);
    result.expected = result.moves * (count_ - 1);
    std::vector<std::uint64_t> histogram(kBuckets, 0);
    for (const auto& receiver : receivers) {
        result.relayed += receiver->relayed;
        for (std::size_t b = 0; b < kBuckets; ++b) histogram[b] += receiver->histogram[b];
    }
    result.p50Micros = PercentileMicros(histogram, 0.50);
    result.p99Micros = PercentileMicros(histogram, 0.99);
    return result;
}

}  // namespace relaybench
