// The shooter host's relay of moves beside the cube demo's, in one run: each server with two
// players on loopback sockets, fed their POS_AND_ROT on the server half's receive path (decode,
// queue), dispatched by the endpoint, checked (three numbers and four for the shooter, three and
// one for the cubes) and relayed as UPDATE_POS_AND_ROT to the other player, who reads it.
// Reported per relay: CPU time per datagram and heap allocations per datagram once warm (the
// goal is none), and at the end the shooter's CPU per datagram as a share of the cube relay's
// (the goal is within 10 %). Everything goes to 127.0.0.1; each run is bounded by the benchmark
// library's own time.
//
//   shooter_relay_bench [--benchmark_min_time=...]
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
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
#include "basic/BasicServer.h"
#include "log/Log.h"
#include "shooter2d/ShooterServer.h"

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr int kWarmMoves = 400;
constexpr const char* kIdA = "a1b2c3d4e5f64789a";
constexpr const char* kIdB = "b2c3d4e5f6a74890b";

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

/// What a game gives the harness: its server, its join and a move of each player as a device
/// of that game writes them.
struct RelayGame {
    const char* name;
    void (*addServer)(engine::GameObject&);
    int (*dropped)();
    std::string (*join)(const std::string& id);
    std::string moveA;
    std::string moveB;
};

// One host with its server half open and two players, each a loopback socket of its own.
class RelayHost {
  public:
    explicit RelayHost(const RelayGame& game)
        : game_(game),
          playerA_(UdpSocket::Bind({kLoopback, 0}, {})),
          playerB_(UdpSocket::Bind({kLoopback, 0}, {})) {
        NetworkSettings settings;
        settings.interfaceSelector = "lo";  // only loopback: this device is 127.0.0.1
        NetworkSettings::SetProcessDefault(settings);
        engine::Log::SetQuiet(true);
        world_.BeginBuild();
        engine::GameObject& object = world_.CreateObject("Network");
        udp_ = &object.AddComponent<UDPComponent>();
        game.addServer(object);
        udp_->serverPort = 0;
        world_.EndBuild();
        udp_->StartServer();
        Receive(Bytes(game.join(kIdA)), endpointA());
        Receive(Bytes(game.join(kIdB)), endpointB());
        moveA_ = Bytes(game.moveA);
        moveB_ = Bytes(game.moveB);
        Drain(playerA_);
        Drain(playerB_);
    }
    ~RelayHost() { engine::Log::SetQuiet(false); }

    /// One move of each player, each dispatched and relayed as it comes and read by the other.
    std::size_t TwoMoves() {
        Receive(moveA_, endpointA());
        std::size_t bytes = Drain(playerB_);
        Receive(moveB_, endpointB());
        bytes += Drain(playerA_);
        return bytes;
    }
    int dropped() const { return game_.dropped(); }

  private:
    IPEndPoint endpointA() const { return {kLoopback, playerA_.LocalPort()}; }
    IPEndPoint endpointB() const { return {kLoopback, playerB_.LocalPort()}; }
    void Receive(const std::vector<std::uint8_t>& datagram, const IPEndPoint& from) {
        udp_->ReceiveAsServer(std::span<const std::uint8_t>(datagram), from);
        udp_->Update();
    }
    std::size_t Drain(UdpSocket& socket) {
        std::size_t bytes = 0;
        while (const auto datagram = socket.ReceiveFrom(buffer_)) bytes += datagram->size;
        return bytes;
    }

    const RelayGame& game_;
    UdpSocket playerA_;
    UdpSocket playerB_;
    engine::World world_;
    UDPComponent* udp_ = nullptr;
    std::vector<std::uint8_t> moveA_;
    std::vector<std::uint8_t> moveB_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(2048);
};

const RelayGame kCubes{
    "cubes",
    [](engine::GameObject& object) { object.AddComponent<BasicDemo::BasicServer>(); },
    [] { return BasicDemo::BasicServer::instance->droppedCount(); },
    [](const std::string& id) { return "JOIN_GAME:" + id + ":cubes"; },
    std::string("POS_AND_ROT:") + kIdA + ":-12.34567;0.5;3.25:187.5",
    std::string("POS_AND_ROT:") + kIdB + ":4.75;0.5;-0.125:92.25",
};

const RelayGame kShooter{
    "shooter",
    [](engine::GameObject& object) { object.AddComponent<Shooter2D::ShooterServer>(); },
    [] { return Shooter2D::ShooterServer::instance->droppedCount(); },
    [](const std::string& id) { return "JOIN_GAME:" + id + ":Player:1:shooter"; },
    std::string("POS_AND_ROT:") + kIdA + ":-12.34567;0.5;0:0;0;0;1",
    std::string("POS_AND_ROT:") + kIdB + ":4.75;1.234568;0:0;1;0;-4.371139E-08",
};

/// The last run's CPU seconds per relayed datagram, per game.
double cpuPerDatagram[2] = {0.0, 0.0};

void RunRelay(benchmark::State& state, const RelayGame& game, double& cpuResult) {
    RelayHost host(game);
    for (int i = 0; i < kWarmMoves; ++i) host.TwoMoves();
    std::size_t bytes = 0;
    std::int64_t pairs = 0;
    const std::int64_t allocationsBefore = HeapAllocations();
    const double cpuBefore = ThreadCpuSeconds();
    for (auto _ : state) {
        bytes += host.TwoMoves();
        ++pairs;
    }
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    const std::int64_t allocations = HeapAllocations() - allocationsBefore;
    const double datagrams = 2.0 * static_cast<double>(pairs);
    cpuResult = datagrams > 0 ? cpu / datagrams : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(datagrams));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["cpu_us/datagram"] = benchmark::Counter(cpuResult * 1e6);
    state.counters["allocs/datagram"] =
        benchmark::Counter(datagrams > 0 ? static_cast<double>(allocations) / datagrams : 0.0);
    if (host.dropped() != 0) state.SkipWithError("the server dropped moves");
    if (bytes == 0) state.SkipWithError("nothing was relayed");
}

void BM_CubeRelay(benchmark::State& state) {
    RunRelay(state, kCubes, cpuPerDatagram[0]);
}
void BM_ShooterRelay(benchmark::State& state) {
    RunRelay(state, kShooter, cpuPerDatagram[1]);
}
BENCHMARK(BM_CubeRelay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShooterRelay)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cpuPerDatagram[0] > 0.0 && cpuPerDatagram[1] > 0.0) {
        std::printf(
            "shooter relay CPU per datagram: %.0f%% of the cube relay's (goal: within 10%%)\n",
            100.0 * cpuPerDatagram[1] / cpuPerDatagram[0]);
    }
    return 0;
}
