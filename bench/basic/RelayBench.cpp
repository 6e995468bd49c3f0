// The cube demo's relay under load: BasicServer (driven by the engine's Runner on the headless
// platform, as the program runs it) with N players, each sending POS_AND_ROT 50 times a second
// and reading every relay, beside a bare-socket relay that batches with recvmmsg/sendmmsg and a
// naive one (recvfrom, then one sendto per receiver). Each step is a fresh relay in a child
// process pinned to one CPU; the players run on the others. Every relay is measured at every
// count; a step over the limits (0.1 % loss, p99 50 ms) is measured once more and the second
// try counts. Each row gives the loss, the relay's CPU per relayed datagram and its ratio to
// the bare relay's at that count (which runs first at each count), heap allocations per
// datagram received and relayed, the latency from a move's sending to a relay's arrival, and
// the relay process's memory. A summary per count and the largest count sustained end the run.
//
//   cubes_relay_bench [--players 16,32,48,64,80] [--relays basic,batching,naive]
//                     [--window SECONDS] [--cpu K] [--max-seconds SECONDS] [--quick]
//                     [--remote ADDRESS:PORT]
//   cubes_relay_bench --hold basic|batching|naive PLAYERS SECONDS   (one load, for a profiler)
//   cubes_relay_bench --serve ADDRESS:PORT [--cpu K] [--max-seconds SECONDS]
//
// Between two test hosts (bench/basic/lan_relay_bench.sh), one runs --serve and the other the
// benchmark with --remote: the relays run and are measured on the server's host, the players
// on theirs. Everything goes to 127/8 or to the test hosts' subnet, and every run ends by
// itself: each step lasts about four seconds and the whole run is bounded by --max-seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "BenchReport.h"
#include "CpuAffinity.h"
#include "Players.h"
#include "RelayProcess.h"
#include "RelayProtocol.h"
#include "RelayServer.h"
#include "RemoteRelay.h"
#include "TestAddresses.h"

namespace {

using namespace relaybench;
using Clock = std::chrono::steady_clock;

RelayStarter MakeStarter(const BenchOptions& options) {
    if (options.remote) {
        return [server = *options.remote](RelayKind kind, int players) -> std::unique_ptr<Relay> {
            return std::make_unique<RemoteRelay>(server, kind, players);
        };
    }
    return [cpu = options.cpu](RelayKind kind, int players) -> std::unique_ptr<Relay> {
        return std::make_unique<RelayProcess>(kind, LoopbackAddress(FreeUdpPort()),
                                              static_cast<std::size_t>(players), cpu);
    };
}

std::optional<Step> RunStep(const RelayStarter& start, RelayKind relay, int players,
                            const BenchOptions& options, std::chrono::milliseconds window,
                            bool announce) {
    try {
        const std::unique_ptr<Relay> process = start(relay, players);
        if (announce) std::printf("relay: %s\n", process->Describe().c_str());
        std::fflush(stdout);
        Players load(players, process->address());
        std::string problem;
        if (!load.JoinAll(problem)) {
            std::fprintf(stderr, "%s with %d players: %s\n", RelayName(relay), players,
                         problem.c_str());
            return std::nullopt;
        }
        Step step{relay, players, 1, {}, {}, std::chrono::duration<double>(window).count()};
        Players::Phases phases;
        phases.warmUp = std::chrono::milliseconds(static_cast<int>(options.warmUpSeconds * 1000));
        phases.window = window;
        phases.windowBegins = [&] { process->BeginWindow(); };
        phases.windowEnds = [&] { step.usage = process->EndWindow(); };
        step.load = load.Run(phases);
        return step;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s with %d players: %s\n", RelayName(relay), players, e.what());
        return std::nullopt;
    }
}

// The bare relay first at each count, so that the others' rows can give their ratio to it.
std::vector<RelayKind> RunOrder(std::vector<RelayKind> relays) {
    std::stable_partition(relays.begin(), relays.end(),
                          [](RelayKind kind) { return kind == RelayKind::Batching; });
    return relays;
}

int Hold(const BenchOptions& options, const RelayStarter& start) {
    const auto window = std::chrono::milliseconds(static_cast<int>(options.holdSeconds * 1000));
    const auto step = RunStep(start, *options.hold, options.holdPlayers, options, window, true);
    if (!step) return 1;
    PrintStepHeader();
    PrintStep(*step, nullptr);
    return 0;
}

int RunBenchmark(const BenchOptions& options, const RelayStarter& start) {
    const auto window = std::chrono::milliseconds(static_cast<int>(options.windowSeconds * 1000));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.maxSeconds));
    if (options.remote) {
        std::printf("relays served at %s, players here (off CPU %d)",
                    EndpointText(*options.remote).c_str(), options.cpu);
    } else {
        std::printf("relays on CPU %d, players on the others", options.cpu);
    }
    std::printf(
        "; 50 moves a second per player;\n"
        "a load is sustained while under %.1f %% of the relays are lost and their p99 stays\n"
        "under %.0f ms. The relay's CPU per relay that arrived (ns/relay) and per relay due, one\n"
        "to every other player (ns/due); x bare: ns/relay over the recvmmsg/sendmmsg relay's\n",
        kLossLimit * 100.0, kLatencyLimitMicros / 1000.0);
    PrintStepHeader();

    Results results;
    bool outOfTime = false;
    bool stepFailed = false;  // a relay that did not start or a join that failed
    const std::vector<RelayKind> order = RunOrder(options.relays);
    for (const int players : options.players) {
        for (const RelayKind relay : order) {
            for (int attempt = 1; attempt <= 2; ++attempt) {
                outOfTime = outOfTime || Clock::now() > deadline;
                if (outOfTime) break;
                std::optional<Step> step = RunStep(start, relay, players, options, window, false);
                if (!step) {
                    stepFailed = true;
                    continue;
                }
                step->attempt = attempt;
                results.Keep(*step);
                PrintStep(*step, results.Find(RelayKind::Batching, players));
                if (step->Sustained()) break;
            }
        }
    }
    PrintSummary(results, options.players, options.relays);
    PrintSustained(results, options.players, options.relays);
    if (outOfTime) std::printf("the run hit --max-seconds: the counts not run are missing\n");
    return stepFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options = ParseBenchOptions(argc, argv);
    const std::vector<int> allowed = benchcommon::AllowedCpus();
    if (options.cpu < 0) options.cpu = allowed.back();
    try {
        if (options.serve) return ServeRelays({*options.serve, options.cpu, options.maxSeconds});

        // The players keep off the relay's CPU, when there is another one (with --remote the
        // relays' host is this machine too).
        benchcommon::KeepOffCpu(options.cpu, allowed);
        const RelayStarter start = MakeStarter(options);
        return options.hold ? Hold(options, start) : RunBenchmark(options, start);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cubes_relay_bench: %s\n", e.what());
        return 1;
    }
}
