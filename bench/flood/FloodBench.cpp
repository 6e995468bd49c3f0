// The cube host's frame under floods: BasicServer in a child process pinned to one CPU (as the
// program runs it: frames at 60 a second, its dispatcher once per frame, its log written),
// two loopback players sending 50 moves a second each and counting the relays of each other's
// moves, and a flood of one kind at a set rate from other CPUs during the measured window.
// Each point is a fresh host: what one flood leaves behind never weighs on the next. The table
// gives the host's frame time (median, p99, longest), the players' relay loss and latency, the
// flood's real rate, the host's peak memory and the log it wrote, beside the same run with no
// flood.
//
//   flood_bench [--kinds joins,huge,...] [--rates 10000,50000,100000] [--window SECONDS]
//               [--threads N] [--cpu K] [--max-seconds SECONDS] [--quick]
//
// Everything goes to 127.0.0.1 and every point ends by itself: about a second more than its
// window, and the whole run is bounded by --max-seconds.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CpuAffinity.h"
#include "FloodMessages.h"
#include "FloodSender.h"
#include "FramedHost.h"
#include "ListArguments.h"
#include "Players.h"
#include "UdpSocket.h"

namespace {

using namespace floodbench;
using benchcommon::ParseNumber;
using benchcommon::SplitList;
using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kLoopback = 0x7F000001u;
constexpr int kPlayers = 2;

struct Options {
    std::vector<flood::FloodKind> kinds{flood::AllFloodKinds().begin(),
                                        flood::AllFloodKinds().end()};
    std::vector<double> rates{10'000, 50'000, 100'000};
    double windowSeconds = 3.0;
    double warmUpSeconds = 0.5;
    double maxSeconds = 300.0;
    int threads = 0;  // 0: as many as the CPUs allow, up to four
    int cpu = -1;     // the host's CPU; -1: the last one
};

struct Point {
    std::optional<flood::FloodKind> kind;  // none: the quiet run
    double rate = 0.0;
    flood::FloodReport flood;
    std::uint64_t kernelDrops = 0;  // datagrams the host's socket had no room for
    relaybench::LoadResult load;
    FrameFigures frames;
    double logMb = 0.0;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "flood_bench: %s\n"
                 "usage: flood_bench [--kinds joins,huge,long-move,malformed,forged-leave,ping]\n"
                 "       [--rates 10000,50000,100000] [--window SECONDS] [--threads N] [--cpu K]\n"
                 "       [--max-seconds SECONDS] [--quick]\n",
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
        if (arg == "--kinds") {
            options.kinds.clear();
            for (std::string_view item : SplitList(value())) {
                const auto kind = flood::ParseFloodKind(item);
                if (!kind) Usage("no flood kind \"" + std::string(item) + "\"");
                options.kinds.push_back(*kind);
            }
        } else if (arg == "--rates") {
            options.rates.clear();
            for (std::string_view item : SplitList(value())) {
                const auto rate = ParseNumber<double>(item);
                if (!rate || *rate < 1 || *rate > flood::kMaxRate) {
                    Usage("rates go from 1 to " + std::to_string(flood::kMaxRate) + " a second");
                }
                options.rates.push_back(*rate);
            }
        } else if (benchcommon::IsRunOption(arg)) {
            const std::string problem = benchcommon::ReadRunOption(
                arg, value(), {options.windowSeconds, options.maxSeconds, options.cpu});
            if (!problem.empty()) Usage(problem);
        } else if (arg == "--threads") {
            const auto threads = ParseNumber<int>(value());
            if (!threads || *threads < 1 || *threads > flood::kMaxThreads) {
                Usage("--threads: 1 to " + std::to_string(flood::kMaxThreads));
            }
            options.threads = *threads;
        } else if (arg == "--quick") {
            options.kinds = {flood::FloodKind::Joins};
            options.rates = {10'000};
            options.windowSeconds = 0.5;
            options.warmUpSeconds = 0.2;
        } else {
            Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    return options;
}

/// The drops counter of the UDP socket bound to `port` on every address (/proc/net/udp): the
/// datagrams the kernel had no room for in its receive buffer.
std::uint64_t SocketDrops(std::uint16_t port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    char local[32];
    std::snprintf(local, sizeof local, "00000000:%04X", port);
    while (std::getline(table, line)) {
        // sl, local and remote address, state, queues, timers, retransmits, uid, timeout,
        // inode, references, pointer, drops
        std::istringstream fields(line);
        std::string field[13];
        for (std::string& f : field) fields >> f;
        if (field[1] != local) continue;
        return ParseNumber<std::uint64_t>(field[12]).value_or(0);
    }
    return 0;
}

std::optional<Point> RunPoint(std::optional<flood::FloodKind> kind, double rate,
                              const Options& options, int threads) {
    const std::uint16_t port = UdpSocket::Bind({kLoopback, 0}, {}).LocalPort();
    const char* name = kind ? flood::FloodKindName(*kind).data() : "none";
    try {
        FramedHost host(port, options.cpu);
        relaybench::Players players(kPlayers, port);
        std::string problem;
        if (!players.JoinAll(problem)) {
            std::fprintf(stderr, "%s at %.0f/s: %s\n", name, rate, problem.c_str());
            return std::nullopt;
        }
        Point point{kind, rate, {}, 0, {}, {}, 0.0};
        std::uint64_t dropsBefore = 0;
        const UdpSocket socket = flood::OpenFloodSocket({kLoopback, 0});
        const flood::FloodSetup setup{"cubes", {}, std::random_device{}()};
        std::atomic<bool> stopFlood{false};
        std::jthread flooding;
        relaybench::Players::Phases phases;
        phases.warmUp = std::chrono::milliseconds(static_cast<int>(options.warmUpSeconds * 1000));
        phases.window = std::chrono::milliseconds(static_cast<int>(options.windowSeconds * 1000));
        phases.windowBegins = [&] {
            host.BeginWindow();
            dropsBefore = SocketDrops(port);
            if (!kind) return;
            flooding = std::jthread([&] {
                const flood::FloodLimits limits{rate, options.windowSeconds, 0};
                point.flood = flood::RunFloodThreads(socket, {kLoopback, port}, *kind, setup,
                                                     limits, threads, &stopFlood);
            });
        };
        phases.windowEnds = [&] {
            stopFlood = true;
            point.frames = host.EndWindow();
        };
        point.load = players.Run(phases);
        if (flooding.joinable()) flooding.join();
        point.kernelDrops = SocketDrops(port) - dropsBefore;
        point.logMb = static_cast<double>(host.LogBytes()) / 1e6;
        return point;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s at %.0f/s: %s\n", name, rate, e.what());
        return std::nullopt;
    }
}

void PrintHeader() {
    std::printf("%-13s %8s %8s %8s %6s %9s %9s %10s %7s %9s %7s %7s\n", "flood", "asked/s",
                "sent/s", "taken/s", "frames", "frame p50", "frame p99", "frame max", "loss %",
                "relay p99", "peak MB", "log MB");
}

void PrintPoint(const Point& p) {
    const std::string name = p.kind ? std::string(flood::FloodKindName(*p.kind)) : "none";
    char asked[16] = "-";
    char sent[16] = "-";
    char taken[16] = "-";
    if (p.kind) {
        std::snprintf(asked, sizeof asked, "%.0f", p.rate);
        std::snprintf(sent, sizeof sent, "%.0f", p.flood.Rate());
        const double took =
            static_cast<double>(p.flood.sent - std::min(p.flood.sent, p.kernelDrops));
        std::snprintf(taken, sizeof taken, "%.0f",
                      p.flood.seconds > 0 ? took / p.flood.seconds : 0.0);
    }
    // The players' latency histogram ends at half a second.
    char relayP99[16];
    if (p.load.p99Micros >= 500'000.0) {
        std::snprintf(relayP99, sizeof relayP99, ">500ms");
    } else {
        std::snprintf(relayP99, sizeof relayP99, "%.1fms", p.load.p99Micros / 1000.0);
    }
    std::printf("%-13s %8s %8s %8s %6lld %7.2fms %7.2fms %8.1fms %7.2f %9s %7.1f %7.1f\n",
                name.c_str(), asked, sent, taken, static_cast<long long>(p.frames.frames),
                p.frames.p50Ms, p.frames.p99Ms, p.frames.maxMs, p.load.Loss() * 100.0, relayP99,
                p.frames.peakRssMb, p.logMb);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    const std::vector<int> allowed = benchcommon::AllowedCpus();
    if (options.cpu < 0) options.cpu = allowed.back();
    // The players and the flood keep off the host's CPU, when there is another one.
    benchcommon::KeepOffCpu(options.cpu, allowed);
    // Beside the host's CPU, the players' readers and sender keep three.
    const int threads = options.threads > 0
                            ? options.threads
                            : std::clamp(static_cast<int>(allowed.size()) - 4, 1, 4);

    std::printf(
        "host on CPU %d, %d players at 50 moves a second each, the flood from %d sender(s) for\n"
        "%.1f s a point. sent/s: what the flood reached; taken/s: what of it the host's socket\n"
        "had room for; frames: the host's frames in the window, a frame still running counted\n"
        "as far as it got; loss: relays of the players' moves that never came\n",
        options.cpu, kPlayers, threads, options.windowSeconds);
    PrintHeader();
    const auto deadline = Clock::now() + std::chrono::duration<double>(options.maxSeconds);
    bool failed = false;
    const auto run = [&](std::optional<flood::FloodKind> kind, double rate) {
        if (Clock::now() > deadline) return false;
        const std::optional<Point> point = RunPoint(kind, rate, options, threads);
        if (point) {
            PrintPoint(*point);
        } else {
            failed = true;
        }
        return true;
    };
    bool inTime = run(std::nullopt, 0.0);
    for (const flood::FloodKind kind : options.kinds) {
        for (const double rate : options.rates) inTime = inTime && run(kind, rate);
    }
    if (!inTime) std::printf("(the run hit --max-seconds)\n");
    return failed ? 1 : 0;
}
