// The brawler host's relay under load, beside the bare recvmmsg/sendmmsg relay of the cube
// demo's moves, in one run. The brawler host is the program's own: a world with the network
// object's endpoint and GangServer::UDPServer, its frames run by the engine's runner on the
// headless platform at 60 a second. N fighters each send POS_AND_ROT and ANIMATION 50 times a
// second, as the brawler's clients do every physics step, and read every relay of the others'
// (UPDATE_POS_AND_ROT and UPDATE_PLAYER_ANIMATOR); the bare relay's N players send one move a
// tick. Each relay runs in a child process pinned to one CPU, the players on the others. Per
// count and relay: the loss of the moves' relays, their latency (p50, p99) and the brawler's
// p99 over the bare relay's, the relay's CPU per datagram it received and per relay it sent,
// and its heap allocations per datagram received. The largest count each sustains (under 0.1 %
// loss, p99 under 50 ms) ends the run. Everything goes to 127.0.0.1; each step lasts about
// three seconds and the run is bounded by --max-seconds.
//
//   brawler_relay_bench [--players 16,24,32,40,48,56,64] [--window SECONDS] [--cpu K]
//                       [--max-seconds SECONDS] [--quick]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BasicServerRelay.h"
#include "BenchReport.h"
#include "CpuAffinity.h"
#include "GameObject.h"
#include "ListArguments.h"
#include "NetworkSettings.h"
#include "Players.h"
#include "RelayProcess.h"
#include "RelayProtocol.h"
#include "UDPComponent.h"
#include "World.h"
#include "brawler/BrawlerServer.h"
#include "log/Log.h"

namespace {

using namespace relaybench;
using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<int> players{16, 24, 32, 40, 48, 56, 64};
    double windowSeconds = 2.0;
    double maxSeconds = 600.0;
    int cpu = -1;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: brawler_relay_bench [--players N,N...] [--window SECONDS] [--cpu K]\n"
                 "                           [--max-seconds SECONDS] [--quick]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    const benchcommon::RunOptionFields fields{options.windowSeconds, options.maxSeconds,
                                              options.cpu};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quick") {
            options.players = {4};
            options.windowSeconds = 0.5;
        } else if (arg == "--players" && i + 1 < argc) {
            options.players.clear();
            for (const std::string_view item : benchcommon::SplitList(argv[++i])) {
                const auto count = benchcommon::ParseNumber<int>(item);
                if (!count || *count < 2 || *count > 200) Usage();
                options.players.push_back(*count);
            }
            if (options.players.empty()) Usage();
        } else if (benchcommon::IsRunOption(arg) && i + 1 < argc) {
            const std::string problem = benchcommon::ReadRunOption(arg, argv[++i], fields);
            if (!problem.empty()) {
                std::fprintf(stderr, "brawler_relay_bench: %s\n", problem.c_str());
                Usage();
            }
        } else {
            Usage();
        }
    }
    return options;
}

/// The brawler's host as the program runs it, on `port` of every address, playing on loopback.
void RunBrawlerHost(std::uint16_t port, const std::atomic<bool>& stop, int readyFd) {
    engine::Log::SetQuiet(true);  // the join lines would cost more than the relays
    NetworkSettings settings;
    settings.interfaceSelector = "lo";
    NetworkSettings::SetProcessDefault(settings);
    engine::World world;
    engine::GameObject& network = world.CreateObject("BrawlerNetwork");
    UDPComponent& udp = network.AddComponent<UDPComponent>();
    GangServer::UDPServer& server = network.AddComponent<GangServer::UDPServer>();
    udp.serverPort = port;
    server.CreateServer();
    if (!udp.serverRunning)
        throw std::runtime_error("the brawler server did not open port " + std::to_string(port));
    RunHostWorld(world, stop, readyFd);
}

/// What a brawler client sends: its JOIN, then every step its place (with the move's sequence
/// number as x) and its animation.
PlayerProtocol BrawlerProtocol() {
    return {
        [](const std::string& id) { return "JOIN:" + id + ":Fighter:0;0;0:1:brawler"; },
        [](std::string_view text, const std::string& id) {
            const std::string answer = "JOIN_SUCCESS:" + id + ":";
            return text.starts_with(answer);
        },
        [](std::vector<std::string>& tick, const std::string& id, std::uint64_t sequence) {
            tick.resize(2);
            BuildMove(tick[0], id, sequence);
            tick[0].replace(tick[0].rfind(':') + 1, std::string::npos, "0;0.3826834;0;0.9238795");
            tick[1].assign("ANIMATION:").append(id).append(":IsWalk");
        },
    };
}

struct Row {
    std::string relay;
    int players = 0;
    int datagramsPerTick = 1;
    LoadResult load;
    RelayUsage usage;

    bool Sustained() const {
        return load.Loss() < kLossLimit && load.p99Micros <= kLatencyLimitMicros;
    }
};

std::optional<Row> RunStep(const std::string& relay, int players, const Options& options) {
    try {
        const sockaddr_in address = LoopbackAddress(FreeUdpPort());
        const bool brawler = relay == "brawler";
        std::unique_ptr<RelayProcess> process;
        if (brawler) {
            const std::uint16_t port = ntohs(address.sin_port);
            process = std::make_unique<RelayProcess>(
                "brawler",
                [port](const std::atomic<bool>& stop, int readyFd) {
                    RunBrawlerHost(port, stop, readyFd);
                },
                address, options.cpu);
        } else {
            process = std::make_unique<RelayProcess>(
                RelayKind::Batching, address, static_cast<std::size_t>(players), options.cpu);
        }
        Players load(players, address, brawler ? BrawlerProtocol() : CubeProtocol());
        std::string problem;
        if (!load.JoinAll(problem)) {
            std::fprintf(stderr, "%s with %d players: %s\n", relay.c_str(), players,
                         problem.c_str());
            return std::nullopt;
        }
        Row row{relay, players, brawler ? 2 : 1, {}, {}};
        Players::Phases phases;
        phases.window = std::chrono::milliseconds(static_cast<int>(options.windowSeconds * 1000));
        phases.windowBegins = [&] { process->BeginWindow(); };
        phases.windowEnds = [&] { row.usage = process->EndWindow(); };
        row.load = load.Run(phases);
        return row;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s with %d players: %s\n", relay.c_str(), players, e.what());
        return std::nullopt;
    }
}

void PrintRow(const Row& row, const Row* bare, double windowSeconds) {
    const double received = static_cast<double>(row.load.moves) * row.datagramsPerTick;
    const double sent = static_cast<double>(row.load.expected) * row.datagramsPerTick;
    const double perReceived = received > 0 ? row.usage.cpuSeconds / received * 1e6 : 0.0;
    const double perSent = sent > 0 ? row.usage.cpuSeconds / sent * 1e9 : 0.0;
    const double allocations =
        received > 0 ? static_cast<double>(row.usage.allocations) / received : 0.0;
    std::printf("%-9s %4d %8.3f %%  %8.0f %8.0f", row.relay.c_str(), row.players,
                row.load.Loss() * 100.0, row.load.p50Micros, row.load.p99Micros);
    if (bare) {
        std::printf(" %+8.0f", row.load.p99Micros - bare->load.p99Micros);
    } else {
        std::printf(" %8s", "");
    }
    std::printf(" %10.2f %8.0f %8.3f %6.1f%s\n", perReceived, perSent, allocations,
                100.0 * row.usage.cpuSeconds / windowSeconds,
                row.Sustained() ? "" : "  over the limits");
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    const std::vector<int> allowed = benchcommon::AllowedCpus();
    if (options.cpu < 0) options.cpu = allowed.back();
    benchcommon::KeepOffCpu(options.cpu, allowed);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.maxSeconds));
    std::printf(
        "relays on CPU %d, players on the others; 50 ticks a second per player (the brawler's: "
        "POS_AND_ROT and ANIMATION,\nthe bare relay's: one move). Sustained: under %.1f %% of "
        "the moves' relays lost, p99 under %.0f ms.\n",
        options.cpu, kLossLimit * 100.0, kLatencyLimitMicros / 1000.0);
    std::printf("%-9s %4s %10s  %8s %8s %8s %10s %8s %8s %6s\n", "relay", "N", "loss", "p50 us",
                "p99 us", "+p99 us", "cpu us/in", "ns/out", "allocs", "cpu %");

    std::map<std::string, int> sustained;
    bool failed = false;
    bool outOfTime = false;
    for (const int players : options.players) {
        std::optional<Row> bare;
        for (const std::string relay : {"bare", "brawler"}) {
            std::optional<Row> row;
            for (int attempt = 1; attempt <= 2; ++attempt) {
                outOfTime = outOfTime || Clock::now() > deadline;
                if (outOfTime) break;
                row = RunStep(relay, players, options);
                if (!row) {
                    failed = true;
                    break;
                }
                if (row->Sustained()) break;  // a step over the limits is measured once more
            }
            if (!row) continue;
            PrintRow(*row, relay == "bare" || !bare ? nullptr : &*bare, options.windowSeconds);
            if (row->Sustained()) sustained[relay] = std::max(sustained[relay], players);
            if (relay == "bare") bare = row;
        }
    }
    for (const std::string relay : {"bare", "brawler"}) {
        std::printf("largest count sustained by the %s relay: %d\n", relay.c_str(),
                    sustained.contains(relay) ? sustained[relay] : 0);
    }
    if (outOfTime) std::printf("the run hit --max-seconds: the counts not run are missing\n");
    return failed ? 1 : 0;
}
