// Loopback benchmarks of the network core. Every run is bounded in messages and in time and
// sends only to 127.0.0.1.
//
//   BM_ReceiveDispatchReply  one request in, through the listener, the queue and the
//                            dispatcher to a handler that answers with EmitToClient, and the
//                            answer back at the sender: the cost of one message end to end
//   BM_EmitToClient          the cost of sending one reply
//   BM_FanOutOneSendEach     one relay to 63 players with one EmitToClient each
//   BM_FanOutEmitToClients   the same relay with one EmitToClients
//   BM_ServerHalfThroughput  a server half answering every datagram under a windowed load
//   BM_BareSocketThroughput  the same answering by a bare recvmmsg/sendmmsg loop
//
// After the run the two throughputs are printed side by side as a ratio.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "SocketAddress.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "UdpSocket.h"
#include "WakeSignal.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr std::string_view kRequestName = "POS_AND_ROT";
// A move as the games send it: player id, position, rotation.
constexpr std::string_view kRequest = "POS_AND_ROT:0123456789abcdef0:1.5;-2;0.25:0.7071068";
constexpr std::string_view kReply = "UPDATE_POS_AND_ROT:0123456789abcdef0:1.5;-2;0.25:0.7071068";
constexpr std::int64_t kMessagesPerLoad = 20000;
// RunLoad caps each send at kBatch, so with the window no larger than that, one sendmmsg call can
// fill it from empty.
constexpr int kWindow = 64;  // requests in flight
constexpr int kBatch = 64;   // datagrams per recvmmsg/sendmmsg
constexpr auto kLoadTimeLimit = 10s;
// Measured as silence on the client socket, not as the age of a single request: any answer that
// arrives starts the wait afresh.
constexpr auto kLossTimeout = 50ms;

// Both rates stay 0 until their benchmark has finished its load, and main reads 0 as "not
// measured".
double serverHalfRate = 0.0;
double bareSocketRate = 0.0;

// Binding port 0 makes the kernel choose an unused port. The temporary socket is gone once the
// function returns, so the caller can bind that number itself.
std::uint16_t FreePort() {
    return UdpSocket::Bind({0, 0}, {}).LocalPort();
}

// Returns false on a timeout and also when poll fails, so callers treat both as "nothing came".
bool WaitReadable(int fd, std::chrono::milliseconds limit) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, static_cast<int>(limit.count())) > 0;
}

// A server half that answers every move, as a game server relays it.
struct AnsweringServerHalf {
    UDPComponent udp;
    std::int64_t answered = 0;

    AnsweringServerHalf() {
        udp.serverPort = FreePort();
        // The handler captures this, so the object has to stay at its address while udp can still
        // call it. It is registered before StartServer, so no request can arrive without a
        // handler.
        udp.On(std::string(kRequestName), [this](const UDPEvent& event) {
            udp.EmitToClient(kReply, event.anyIP);
            ++answered;
        });
        udp.StartServer();
    }
    IPEndPoint endpoint() const { return {kLoopback, static_cast<std::uint16_t>(udp.serverPort)}; }
};

// The baseline: one thread, batches of datagrams in and answers out.
class BareAnsweringServer {
  public:
    // The thread starts last, because Run uses socket_ and wake_ at once. wake_ is not in the list
    // but is still constructed between the two, following the order of the members.
    BareAnsweringServer() : socket_(UdpSocket::Bind({0, 0}, {})), thread_([this] { Run(); }) {}
    ~BareAnsweringServer() {
        // Run waits without a time limit, so the signal must come before the join or the join
        // would never return. The join in turn must finish before the members Run uses are
        // destroyed.
        wake_.Signal();
        thread_.join();
    }
    IPEndPoint endpoint() const { return {kLoopback, socket_.LocalPort()}; }

  private:
    void Run() {
        std::array<std::array<char, 2048>, kBatch> buffers{};
        std::array<iovec, kBatch> in{};
        std::array<sockaddr_in, kBatch> senders{};
        std::array<mmsghdr, kBatch> received{};
        std::array<iovec, kBatch> out{};
        std::array<mmsghdr, kBatch> answers{};
        while (socket_.WaitReadable(wake_, -1) != UdpSocket::WaitResult::Woken) {
            // The headers are rebuilt for every batch because recvmmsg writes into them:
            // msg_namelen, for instance, comes back as the length of the sender's address and has
            // to be reset to the room available.
            for (int i = 0; i < kBatch; ++i) {
                in[i] = {buffers[i].data(), buffers[i].size()};
                received[i] = {};
                received[i].msg_hdr.msg_iov = &in[i];
                received[i].msg_hdr.msg_iovlen = 1;
                received[i].msg_hdr.msg_name = &senders[i];
                received[i].msg_hdr.msg_namelen = sizeof senders[i];
            }
            const int count =
                recvmmsg(socket_.fd(), received.data(), kBatch, MSG_DONTWAIT, nullptr);
            // Covers both an error and a wakeup with nothing to read; MSG_DONTWAIT keeps the call
            // from blocking, and the loop goes back to the wait, where a stop signal is noticed.
            if (count <= 0) continue;
            int answering = 0;
            for (int i = 0; i < count; ++i) {
                // The received bytes have no terminating zero, so msg_len sets the end of the
                // text.
                const std::string_view text(buffers[i].data(), received[i].msg_len);
                if (!text.starts_with(kRequestName)) continue;  // answer the same messages
                // Answers are packed without gaps while senders keep their receive index. If
                // datagrams 0 and 2 match, they fill answers 0 and 1, addressed to senders 0 and
                // 2. The const_cast is needed because iovec holds a non-const pointer; sending
                // only reads through it.
                out[answering] = {const_cast<char*>(kReply.data()), kReply.size()};
                answers[answering] = {};
                answers[answering].msg_hdr.msg_iov = &out[answering];
                answers[answering].msg_hdr.msg_iovlen = 1;
                answers[answering].msg_hdr.msg_name = &senders[i];
                answers[answering].msg_hdr.msg_namelen = sizeof senders[i];
                ++answering;
            }
            // Answers the kernel does not take are not retried; the client notices them through
            // its loss timeout.
            if (answering > 0) sendmmsg(socket_.fd(), answers.data(), answering, 0);
        }
    }

    // The order of these members matters: thread_ must stay last, so that the socket and the
    // signal exist before Run starts.
    UdpSocket socket_;
    WakeSignal wake_;
    std::thread thread_;
};

struct LoadResult {
    std::int64_t answers = 0;
    // Counts requests given up, so one that has to be sent again several times adds to it each
    // time.
    std::int64_t lost = 0;
    bool finished = false;
};

// Keeps kWindow requests in flight and counts answers until `total` came back or the time
// limit passed. Requests given up after kLossTimeout are counted as lost and sent again.
LoadResult RunLoad(const UdpSocket& client, const IPEndPoint& server, std::int64_t total) {
    const sockaddr_in to = ToSockaddr(server);
    std::array<iovec, kBatch> requestIov{};
    std::array<mmsghdr, kBatch> requests{};
    // All slots carry the same request to the same address. They are filled once and reused, since
    // sendmmsg changes nothing in them but msg_len.
    for (int i = 0; i < kBatch; ++i) {
        requestIov[i] = {const_cast<char*>(kRequest.data()), kRequest.size()};
        requests[i].msg_hdr.msg_iov = &requestIov[i];
        requests[i].msg_hdr.msg_iovlen = 1;
        requests[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(&to);
        requests[i].msg_hdr.msg_namelen = sizeof to;
    }
    std::array<std::array<char, 2048>, kBatch> buffers{};
    std::array<iovec, kBatch> replyIov{};
    std::array<mmsghdr, kBatch> replies{};

    LoadResult result;
    std::int64_t sent = 0;
    // Fills the window without sending more than total. With 64 sent and 10 answered, 54 are in
    // flight and 10 more go out; with 19990 sent and 19980 answered, the window has room for 54
    // but just the last 10 are sent.
    auto topUp = [&] {
        while (sent - result.answers < kWindow && sent < total) {
            const auto wanted =
                std::min<std::int64_t>({kWindow - (sent - result.answers), total - sent, kBatch});
            const int done =
                sendmmsg(client.fd(), requests.data(), static_cast<unsigned>(wanted), 0);
            // Leaves the window partly filled when the kernel takes nothing; the main loop calls
            // again after the next answers or the next timeout.
            if (done <= 0) return;
            sent += done;
        }
    };
    const auto deadline = Clock::now() + kLoadTimeLimit;
    topUp();
    while (result.answers < total && Clock::now() < deadline) {
        if (!WaitReadable(client.fd(),
                          std::chrono::duration_cast<std::chrono::milliseconds>(kLossTimeout))) {
            // Everything in flight is written off together. With 64 sent and 50 answered, lost
            // grows by 14, sent drops back to 50, and topUp sends 14 replacements.
            result.lost += sent - result.answers;
            sent = result.answers;
            topUp();
            continue;
        }
        for (int i = 0; i < kBatch; ++i) {
            replyIov[i] = {buffers[i].data(), buffers[i].size()};
            replies[i] = {};
            replies[i].msg_hdr.msg_iov = &replyIov[i];
            replies[i].msg_hdr.msg_iovlen = 1;
        }
        const int count = recvmmsg(client.fd(), replies.data(), kBatch, MSG_DONTWAIT, nullptr);
        // Answers to requests already written off may still arrive beside those to their
        // replacements. The cap at sent keeps the number in flight from going negative: at 50
        // answered and 64 sent, a batch of 28 counts as 14.
        if (count > 0) result.answers = std::min(sent, result.answers + count);
        topUp();
    }
    result.finished = result.answers >= total;
    return result;
}

void BM_ReceiveDispatchReply(benchmark::State& state) {
    AnsweringServerHalf server;
    const UdpSocket client = UdpSocket::Bind({kLoopback, 0}, {});
    std::vector<std::uint8_t> buffer(kMaxUdpPayload + 1);
    auto roundTrip = [&] {
        // SendTo's result converts to true on failure, hence the return of false.
        if (client.SendTo(BytesOf(kRequest), server.endpoint())) return false;
        const std::int64_t target = server.answered + 1;
        const auto deadline = Clock::now() + 1s;
        // The handler runs as Update is called, so this loop drives the server until the request
        // has been answered or a second has passed.
        while (server.answered < target) {
            server.udp.Update();
            if (Clock::now() > deadline) return false;
        }
        // Taking the answer off the socket is part of the trip; left there, it would be mistaken
        // for the answer to the next request.
        return WaitReadable(client.fd(), 1000ms) && client.ReceiveFrom(buffer).has_value();
    };
    for (int i = 0; i < 200; ++i) roundTrip();  // the reused buffers reach their size

    const std::int64_t allocationsBefore = HeapAllocations();
    std::int64_t messages = 0;
    for (auto _ : state) {
        if (!roundTrip()) {
            state.SkipWithError("a message was lost on loopback");
            // SkipWithError does not leave the loop by itself, so the break is required.
            break;
        }
        ++messages;
    }
    state.counters["allocs_per_msg"] =
        static_cast<double>(HeapAllocations() - allocationsBefore) / static_cast<double>(messages);
}
// Wall clock time, because the time spent waiting for a datagram would not show up as CPU time.
BENCHMARK(BM_ReceiveDispatchReply)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EmitToClient(benchmark::State& state) {
    UDPComponent udp;
    udp.serverPort = FreePort();
    udp.StartServer();
    const UdpSocket sink = UdpSocket::Bind({kLoopback, 0}, {});  // never read: the kernel drops
    const IPEndPoint to{kLoopback, sink.LocalPort()};
    // One send ahead of the count, so that whatever the first send sets up is not charged to the
    // measured ones.
    udp.EmitToClient(kReply, to);
    const std::int64_t allocationsBefore = HeapAllocations();
    for (auto _ : state) udp.EmitToClient(kReply, to);
    state.counters["allocs_per_msg"] = static_cast<double>(HeapAllocations() - allocationsBefore) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmitToClient)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// One relay to the other players of a full game: receivers that never read, so the kernel
// drops their copies once their buffers are full and every send costs the same.
constexpr int kFanOutReceivers = 63;

// Keeps the sinks open for the whole run, so the addresses in `to` belong to bound sockets
// throughout.
struct FanOut {
    UDPComponent udp;
    std::vector<UdpSocket> sinks;
    std::vector<IPEndPoint> to;

    FanOut() {
        udp.serverPort = FreePort();
        udp.StartServer();
        for (int i = 0; i < kFanOutReceivers; ++i) {
            // The port is read from the new element within the same expression, before a later
            // emplace_back can move the sockets to larger storage.
            to.push_back(
                {kLoopback, sinks.emplace_back(UdpSocket::Bind({kLoopback, 0}, {})).LocalPort()});
        }
    }
};

void ReportFanOut(benchmark::State& state, std::int64_t allocations) {
    const auto relays = static_cast<double>(state.iterations());
    // A rate counter is divided by the measured time when reported: 5000 relays make 315000
    // copies, shown per second.
    state.counters["copies_per_s"] =
        benchmark::Counter(relays * kFanOutReceivers, benchmark::Counter::kIsRate);
    state.counters["allocs_per_relay"] = static_cast<double>(allocations) / relays;
}

void BM_FanOutOneSendEach(benchmark::State& state) {
    FanOut fanOut;
    const std::int64_t allocationsBefore = HeapAllocations();
    for (auto _ : state) {
        for (const IPEndPoint& to : fanOut.to) fanOut.udp.EmitToClient(kReply, to);
    }
    ReportFanOut(state, HeapAllocations() - allocationsBefore);
}
BENCHMARK(BM_FanOutOneSendEach)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_FanOutEmitToClients(benchmark::State& state) {
    FanOut fanOut;
    const std::int64_t allocationsBefore = HeapAllocations();
    for (auto _ : state) fanOut.udp.EmitToClients(kReply, fanOut.to);
    ReportFanOut(state, HeapAllocations() - allocationsBefore);
}
BENCHMARK(BM_FanOutEmitToClients)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The rate comes from the caller's own clock readings, so it is stored as a plain counter; 60000
// answers in 2 s give 30000. It is also handed back through `rate` for the comparison in main.
void ReportLoad(benchmark::State& state, std::int64_t answers, std::int64_t lost,
                Clock::duration elapsed, std::int64_t allocations, double& rate) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    rate = static_cast<double>(answers) / seconds;
    state.counters["msgs_per_s"] = rate;
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(answers);
}

void BM_ServerHalfThroughput(benchmark::State& state) {
    AnsweringServerHalf server;
    const UdpSocket client = UdpSocket::Bind({kLoopback, 0}, {});
    std::int64_t answers = 0;
    std::int64_t lost = 0;
    Clock::duration elapsed{};
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // The load runs on its own thread while this one keeps calling Update, since the requests
        // need both sides running at once. `done` is set after `result` is written, and `result`
        // is read after the join.
        std::atomic<bool> done{false};
        LoadResult result;
        const std::int64_t allocationsBefore = HeapAllocations();
        const auto start = Clock::now();
        std::thread load([&] {
            result = RunLoad(client, server.endpoint(), kMessagesPerLoad);
            done = true;
        });
        while (!done) server.udp.Update();  // frames as fast as they come
        load.join();
        elapsed += Clock::now() - start;
        allocations += HeapAllocations() - allocationsBefore;
        // Outside the time and the allocation count: handles what may still be queued before the
        // next iteration starts its clock.
        server.udp.Update();
        if (!result.finished) {
            state.SkipWithError("the load did not finish in time");
            // Returning before ReportLoad leaves serverHalfRate at 0, so main prints no ratio from
            // a partial run.
            return;
        }
        answers += result.answers;
        lost += result.lost;
    }
    ReportLoad(state, answers, lost, elapsed, allocations, serverHalfRate);
}
BENCHMARK(BM_ServerHalfThroughput)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareSocketThroughput(benchmark::State& state) {
    BareAnsweringServer server;
    const UdpSocket client = UdpSocket::Bind({kLoopback, 0}, {});
    std::int64_t answers = 0;
    std::int64_t lost = 0;
    Clock::duration elapsed{};
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t allocationsBefore = HeapAllocations();
        const auto start = Clock::now();
        // The server answers on its own thread, so the load can run right here. Client, window and
        // message count match the server half's benchmark, which makes the two rates comparable.
        const LoadResult result = RunLoad(client, server.endpoint(), kMessagesPerLoad);
        elapsed += Clock::now() - start;
        allocations += HeapAllocations() - allocationsBefore;
        if (!result.finished) {
            state.SkipWithError("the load did not finish in time");
            return;
        }
        answers += result.answers;
        lost += result.lost;
    }
    ReportLoad(state, answers, lost, elapsed, allocations, bareSocketRate);
}
BENCHMARK(BM_BareSocketThroughput)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; anything left over is reported and ends
    // the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // A benchmark filter or a failed load can leave either rate at 0, and then there is nothing to
    // compare or divide by.
    if (serverHalfRate > 0.0 && bareSocketRate > 0.0) {
        std::printf("server half / bare socket throughput: %.2f (%.0f vs %.0f messages/s)\n",
                    serverHalfRate / bareSocketRate, serverHalfRate, bareSocketRate);
    }
    benchmark::Shutdown();
    return 0;
}
