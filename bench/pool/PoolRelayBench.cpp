// The pool host's relay of moving balls: the pool server with both players joined (the host's
// own player on this device's client port, the other player on another loopback socket), fed
// sixteen SEND_BALL_POS a frame on the server half's receive path (decode, queue), dispatched
// by the endpoint and relayed as UPDATE_BALL_POS to the other player, who reads them. Reported:
// the cost of a frame of sixteen balls, datagrams and bytes relayed per second, and heap
// allocations per relayed ball datagram once warm (the goal is none). Everything goes to
// 127.0.0.1 and each run is bounded by the benchmark library's own time.
//
//   pool_relay_bench [--benchmark_min_time=...]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameObject.h"
#include "NetworkSettings.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "UdpSocket.h"
#include "World.h"
#include "log/Log.h"
#include "pool/PoolServer.h"

namespace {

using PoolServerModule::PoolServer;

constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr int kBallsMoving = 16;
constexpr int kWarmFrames = 200;

// A pool host with its server half open and both players seated.
class PoolHost {
  public:
    PoolHost()
        : hostPlayer_(UdpSocket::Bind({kLoopback, 0}, {})),
          otherPlayer_(UdpSocket::Bind({kLoopback, 0}, {})) {
        NetworkSettings settings;
        settings.interfaceSelector = "lo";  // only loopback: this device is 127.0.0.1
        NetworkSettings::SetProcessDefault(settings);
        engine::Log::SetQuiet(true);
        world_.BeginBuild();
        engine::GameObject& object = world_.CreateObject("PoolNetwork");
        udp_ = &object.AddComponent<UDPComponent>();
        server_ = &object.AddComponent<PoolServer>();
        udp_->serverPort = 0;
        world_.EndBuild();
        udp_->StartServer();
        udp_->clientPort = hostPlayer_.LocalPort();
        Join("a1b2c3d4e5f64789a", hostEndpoint());
        Join("b2c3d4e5f6a74890b", {kLoopback, otherPlayer_.LocalPort()});
        for (int ball = 0; ball < kBallsMoving; ++ball) {
            const std::string text = "SEND_BALL_POS:a1b2c3d4e5f64789a:" + std::to_string(ball) +
                                     ":-3.251953:12.50781:0.1830127:0.6830127:-0.1830127:0.6830127";
            ballDatagrams_[ball].assign(text.begin(), text.end());
        }
        Drain(hostPlayer_);
        Drain(otherPlayer_);
    }
    ~PoolHost() { engine::Log::SetQuiet(false); }

    /// One frame: sixteen ball positions in, dispatched and relayed, and read by the other
    /// player. Returns the bytes relayed.
    std::size_t Frame() {
        for (const std::vector<std::uint8_t>& datagram : ballDatagrams_)
            udp_->ReceiveAsServer(std::span<const std::uint8_t>(datagram), hostEndpoint());
        udp_->Update();
        return Drain(otherPlayer_);
    }
    int dropped() const { return server_->droppedCount(); }

  private:
    IPEndPoint hostEndpoint() const { return {kLoopback, hostPlayer_.LocalPort()}; }
    void Join(const std::string& id, const IPEndPoint& from) {
        UDPEvent event;
        event.AssignMessage("JOIN_GAME:" + id + ":pool", from, from);
        server_->OnReceiveJoinGame(event);
    }
    std::size_t Drain(UdpSocket& socket) {
        std::size_t bytes = 0;
        while (const auto datagram = socket.ReceiveFrom(buffer_)) bytes += datagram->size;
        return bytes;
    }

    UdpSocket hostPlayer_;
    UdpSocket otherPlayer_;
    engine::World world_;
    UDPComponent* udp_ = nullptr;
    PoolServer* server_ = nullptr;
    std::array<std::vector<std::uint8_t>, kBallsMoving> ballDatagrams_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(2048);
};

void BM_SixteenBallsRelayed(benchmark::State& state) {
    PoolHost host;
    for (int i = 0; i < kWarmFrames; ++i) host.Frame();
    std::size_t bytes = 0;
    std::int64_t frames = 0;
    const std::int64_t allocationsBefore = HeapAllocations();
    for (auto _ : state) {
        bytes += host.Frame();
        ++frames;
    }
    const std::int64_t allocations = HeapAllocations() - allocationsBefore;
    const double datagrams = static_cast<double>(frames) * kBallsMoving;
    state.SetItemsProcessed(static_cast<std::int64_t>(datagrams));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["allocs/datagram"] =
        benchmark::Counter(datagrams > 0 ? static_cast<double>(allocations) / datagrams : 0.0);
    state.counters["relayed/frame"] = benchmark::Counter(
        frames > 0 ? static_cast<double>(bytes) / static_cast<double>(frames) : 0.0);
    if (host.dropped() != 0) state.SkipWithError("the server dropped ball datagrams");
}
BENCHMARK(BM_SixteenBallsRelayed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
