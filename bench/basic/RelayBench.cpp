// The cube demo's relay under load: BasicServer with N players on loopback, each sending
// POS_AND_ROT 50 times a second and reading every relay, beside a bare-socket relay that
// batches with recvmmsg/sendmmsg and a naive one (recvfrom, then one sendto per receiver).
// Each relay runs alone in a child process pinned to one CPU; the players run on the others.
// For each relay the player count rises until more than 0.1 % of the relays are lost; every
// step prints the loss, the relay's CPU time and heap allocations per move, and the latency
// from a move's sending to a relay's arrival. A load counts as sustained while under 0.1 % is
// lost and the p99 latency stays under 50 ms (a relay that falls behind queues before it loses).
//
//   cubes_relay_bench [--players 8,16,...] [--relays basic,batching,naive] [--window SECONDS]
//                     [--cpu K] [--max-seconds SECONDS] [--quick]
//   cubes_relay_bench --hold basic|batching|naive PLAYERS SECONDS   (one load, for a profiler)
//
// Everything goes to 127.0.0.1, and every run ends by itself: each step lasts about three
// seconds and the whole run is bounded by --max-seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CpuAffinity.h"
#include "ListArguments.h"
#include "Players.h"
#include "RelayProcess.h"
#include "UdpSocket.h"

namespace {

using namespace relaybench;
using benchcommon::ParseNumber;
using benchcommon::SplitList;
using Clock = std::chrono::steady_clock;

constexpr double kLossLimit = 0.001;
// A relay that queues up loses nothing for a while; it keeps up while its slowest relays stay
// within a few frames.
constexpr double kLatencyLimitMicros = 50'000.0;

bool Sustains(const LoadResult& load) {
    return load.Loss() < kLossLimit && load.p99Micros <= kLatencyLimitMicros;
}

struct Options {
    std::vector<int> players{16, 32, 48, 56, 64, 72, 80, 88, 96, 112, 128, 160, 192, 256};
    std::vector<RelayKind> relays{RelayKind::BasicServer, RelayKind::Batching, RelayKind::Naive};
    double windowSeconds = 3.0;
    double warmUpSeconds = 0.5;
    double maxSeconds = 400.0;
    int cpu = -1;  // the relay's CPU; -1: the last one
    std::optional<RelayKind> hold;
    int holdPlayers = 0;
    double holdSeconds = 0.0;
};

struct Step {
    RelayKind relay;
    int players;
    LoadResult load;
    RelayUsage usage;
    double windowSeconds;
};

std::optional<RelayKind> ParseRelay(std::string_view name) {
    if (name == "basic") return RelayKind::BasicServer;
    if (name == "batching") return RelayKind::Batching;
    if (name == "naive") return RelayKind::Naive;
    return std::nullopt;
}

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "cubes_relay_bench: %s\n"
                 "usage: cubes_relay_bench [--players 8,16,...] [--relays basic,batching,naive]\n"
                 "       [--window SECONDS] [--cpu K] [--max-seconds SECONDS] [--quick]\n"
                 "       cubes_relay_bench --hold basic|batching|naive PLAYERS SECONDS\n",
                 problem.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) Usage(std::string(arg) + " needs a value");
            return args[++i];
        };
        if (arg == "--players") {
            options.players.clear();
            for (std::string_view item : SplitList(value())) {
                const auto n = ParseNumber<int>(item);
                if (!n || *n < 2 || *n > 1000) Usage("player counts go from 2 to 1000");
                options.players.push_back(*n);
            }
        } else if (arg == "--relays") {
            options.relays.clear();
            for (std::string_view item : SplitList(value())) {
                const auto kind = ParseRelay(item);
                if (!kind) Usage("no relay named \"" + std::string(item) + "\"");
                options.relays.push_back(*kind);
            }
        } else if (arg == "--window") {
            const auto seconds = ParseNumber<double>(value());
            if (!seconds || *seconds <= 0.0 || *seconds > 60.0) Usage("--window: 0 to 60 seconds");
            options.windowSeconds = *seconds;
        } else if (arg == "--max-seconds") {
            const auto seconds = ParseNumber<double>(value());
            if (!seconds || *seconds <= 0.0) Usage("--max-seconds needs a number of seconds");
            options.maxSeconds = *seconds;
        } else if (arg == "--cpu") {
            const auto cpu = ParseNumber<int>(value());
            if (!cpu || *cpu < 0) Usage("--cpu needs a CPU number");
            options.cpu = *cpu;
        } else if (arg == "--quick") {
            options.players = {4};
            options.windowSeconds = 0.3;
            options.warmUpSeconds = 0.2;
        } else if (arg == "--hold") {
            options.hold = ParseRelay(value());
            if (!options.hold) Usage("--hold needs basic, batching or naive");
            const auto players = ParseNumber<int>(value());
            const auto seconds = ParseNumber<double>(value());
            if (!players || *players < 2 || !seconds || *seconds <= 0.0 || *seconds > 120.0)
                Usage("--hold KIND PLAYERS SECONDS (2 or more players, up to 120 seconds)");
            options.holdPlayers = *players;
            options.holdSeconds = *seconds;
        } else {
            Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    return options;
}

std::optional<Step> RunStep(RelayKind relay, int players, const Options& options,
                            std::chrono::milliseconds window, bool announce) {
    const std::uint16_t port = UdpSocket::Bind({0x7F000001u, 0}, {}).LocalPort();
    try {
        RelayProcess process(relay, port, static_cast<std::size_t>(players), options.cpu);
        if (announce)
            std::printf("relay pid %d on CPU %d, port %u\n", process.pid(), options.cpu, port);
        std::fflush(stdout);
        Players load(players, port);
        std::string problem;
        if (!load.JoinAll(problem)) {
            std::fprintf(stderr, "%s with %d players: %s\n", RelayName(relay), players,
                         problem.c_str());
            return std::nullopt;
        }
        Step step{relay, players, {}, {}, std::chrono::duration<double>(window).count()};
        Players::Phases phases;
        phases.warmUp = std::chrono::milliseconds(static_cast<int>(options.warmUpSeconds * 1000));
        phases.window = window;
        phases.windowBegins = [&] { process.BeginWindow(); };
        phases.windowEnds = [&] { step.usage = process.EndWindow(); };
        step.load = load.Run(phases);
        return step;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s with %d players: %s\n", RelayName(relay), players, e.what());
        return std::nullopt;
    }
}

void PrintHeader() {
    std::printf("%-18s %7s %8s %8s %11s %11s %10s %8s %8s\n", "relay", "players", "loss %", "CPU %",
                "CPU us/in", "CPU ns/out", "allocs/in", "p50 us", "p99 us");
}

void PrintStep(const Step& s) {
    const double moves = static_cast<double>(std::max<std::int64_t>(1, s.load.moves));
    const double copies = static_cast<double>(std::max<std::int64_t>(1, s.load.expected));
    std::printf("%-18s %7d %8.3f %8.1f %11.2f %11.0f %10.2f %8.0f %8.0f\n", RelayName(s.relay),
                s.players, s.load.Loss() * 100.0, s.usage.cpuSeconds / s.windowSeconds * 100.0,
                s.usage.cpuSeconds / moves * 1e6, s.usage.cpuSeconds / copies * 1e9,
                static_cast<double>(s.usage.allocations) / moves, s.load.p50Micros,
                s.load.p99Micros);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    const std::vector<int> allowed = benchcommon::AllowedCpus();
    if (options.cpu < 0) options.cpu = allowed.back();
    // The players keep off the relay's CPU, when there is another one.
    benchcommon::KeepOffCpu(options.cpu, allowed);

    if (options.hold) {
        const auto window = std::chrono::milliseconds(static_cast<int>(options.holdSeconds * 1000));
        PrintHeader();
        const auto step = RunStep(*options.hold, options.holdPlayers, options, window, true);
        if (!step) return 1;
        PrintStep(*step);
        return 0;
    }

    const auto window = std::chrono::milliseconds(static_cast<int>(options.windowSeconds * 1000));
    const auto deadline = Clock::now() + std::chrono::duration<double>(options.maxSeconds);
    std::printf(
        "relays on CPU %d; players send 50 moves a second each; a relay sustains a load\n"
        "while it loses under %.1f %% of the relays and their p99 stays under %.0f ms\n",
        options.cpu, kLossLimit * 100.0, kLatencyLimitMicros / 1000.0);
    PrintHeader();
    std::vector<std::pair<RelayKind, int>> sustained;
    bool outOfTime = false;
    bool stepFailed = false;  // a relay that did not start or a join that failed
    for (const RelayKind relay : options.relays) {
        int best = 0;
        for (const int players : options.players) {
            if (Clock::now() > deadline) {
                outOfTime = true;
                break;
            }
            // A step over the limit is tried once more before the relay counts as saturated.
            std::optional<Step> step;
            for (int attempt = 0; attempt < 2; ++attempt) {
                step = RunStep(relay, players, options, window, false);
                if (!step) stepFailed = true;
                if (step) PrintStep(*step);
                if (step && Sustains(step->load)) break;
            }
            if (!step || !Sustains(step->load)) break;
            best = players;
        }
        sustained.emplace_back(relay, best);
        if (outOfTime) break;
    }
    std::printf("\nlargest player count sustained%s:\n",
                outOfTime ? " (the run hit --max-seconds)" : "");
    for (const auto& [relay, best] : sustained) std::printf("  %-18s %d\n", RelayName(relay), best);
    return stepFailed ? 1 : 0;
}
