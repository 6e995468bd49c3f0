/*
 * Keeps the measured steps and prints them as fixed-width tables. The raw totals of a Step become
 * figures per item through PerItem, which gives nothing when there is nothing to divide by, and
 * Cell turns that into a dash, so a step where no relay arrived still prints a whole row.
 * PrintStep works from the step it is handed, while the summary and the sustained counts look
 * their steps up in Results. The widths in the header lines and in the row formats have to change
 * together.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace relaybench {
namespace {

// A figure per item, or none when there was no item to divide by.
std::optional<double> PerItem(double total, std::int64_t items) {
    if (items <= 0) return std::nullopt;
    return total / static_cast<double>(items);
}

// Takes units of 1024 bytes, so the MB columns are binary megabytes.
double Megabytes(std::int64_t kilobytes) {
    return static_cast<double>(kilobytes) / 1024.0;
}

// `value` right-aligned in `width` with `decimals`, or "-" when there is none.
std::string Cell(std::optional<double> value, int width, int decimals) {
    // Ample for the widths used here; snprintf would cut a longer text short, not overrun the
    // buffer.
    char text[48];
    if (value) {
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, *value);
    } else {
        std::snprintf(text, sizeof text, "%*s", width, "-");
    }
    return text;
}

// CPU per relay over the bare relay's: 3000 ns against 2000 ns gives 1.50, and the bare relay
// against itself 1.00. A dash when either side has no figure or the base is 0.
std::string Ratio(const Step& step, const Step* bare) {
    const auto own = step.CpuNanosPerRelay();
    const auto base = bare ? bare->CpuNanosPerRelay() : std::nullopt;
    return Cell(own && base && *base > 0.0 ? std::optional(*own / *base) : std::nullopt, 7, 2);
}

// Microseconds, ">500000" past the end of the players' latency histogram, "-" when no relay
// arrived to measure. Unpadded.
std::string Latency(const Step& step, double micros) {
    if (step.load.relayed <= 0) return "-";
    // At the ceiling the true value is unknown, only that it is no smaller, so the bound is
    // printed in place of a number.
    if (micros >= kLatencyCeilingMicros)
        return ">" + std::to_string(static_cast<long>(kLatencyCeilingMicros));
    return Cell(micros, 0, 0);
}

// The same allocation total serves both columns; the caller picks the divisor, datagrams received
// or relayed.
std::string AllocationsPer(const Step& step, std::int64_t datagrams, int width, int decimals) {
    return Cell(PerItem(static_cast<double>(step.usage.allocations), datagrams), width, decimals);
}

}  // namespace

// 0.6 CPU seconds over 300,000 relays that arrived make 2000 ns each.
std::optional<double> Step::CpuNanosPerRelay() const {
    return PerItem(usage.cpuSeconds * 1e9, load.relayed);
}

// Holds one step per relay and player count. A second attempt replaces the first whatever its
// result, so the tables show the last measurement, not the best one.
void Results::Keep(const Step& step) {
    for (Step& kept : kept_) {
        if (kept.relay == step.relay && kept.players == step.players) {
            kept = step;
            return;
        }
    }
    kept_.push_back(step);
}

// The pointer leads into the vector: a later Keep may move the steps or overwrite this one, so use
// it before keeping more.
const Step* Results::Find(RelayKind relay, int players) const {
    for (const Step& kept : kept_) {
        if (kept.relay == relay && kept.players == players) return &kept;
    }
    return nullptr;
}

void PrintStepHeader() {
    std::printf("%-18s %7s %3s %8s %6s %9s %9s %7s %9s %10s %8s %8s %7s %7s\n", "relay", "players",
                "try", "loss %", "CPU %", "ns/relay", "ns/due", "x bare", "allocs/in", "allocs/out",
                "p50 us", "p99 us", "RSS MB", "HWM MB");
}

// The "ns/due" column divides by the relays expected, not those that arrived, so losses do not
// raise it as they raise "ns/relay". The cells come already padded and take a plain %s; the
// latencies are unpadded and get their width from the format.
void PrintStep(const Step& s, const Step* bare) {
    std::printf(
        "%-18s %7d %3d %8.3f %6.1f %s %s %s %s %s %8s %8s %7.1f %7.1f%s\n", RelayName(s.relay),
        s.players, s.attempt, s.load.Loss() * 100.0, s.usage.cpuSeconds / s.windowSeconds * 100.0,
        Cell(s.CpuNanosPerRelay(), 9, 0).c_str(),
        Cell(PerItem(s.usage.cpuSeconds * 1e9, s.load.expected), 9, 0).c_str(),
        Ratio(s, bare).c_str(), AllocationsPer(s, s.load.moves, 9, 2).c_str(),
        AllocationsPer(s, s.load.relayed, 10, 3).c_str(), Latency(s, s.load.p50Micros).c_str(),
        Latency(s, s.load.p99Micros).c_str(), Megabytes(s.usage.rssKb), Megabytes(s.usage.hwmKb),
        s.Sustained() ? "" : "  over the limits");
    // Shows each row as its step ends, even when the output goes to a pipe or a file, where stdout
    // is buffered in blocks.
    std::fflush(stdout);
}

void PrintSummary(const Results& results, const std::vector<int>& counts,
                  const std::vector<RelayKind>& relays) {
    std::printf(
        "\nsummary: x bare is the relay's CPU per relayed datagram that arrived over the\n"
        "recvmmsg/sendmmsg relay's at the same count; allocations per datagram received (in)\n"
        "and relayed (out); the relay process's VmRSS and VmHWM at the window's end\n");
    std::printf("%7s %-18s %7s %8s %8s %9s %10s %7s %7s\n", "players", "relay", "x bare", "p99 us",
                "loss %", "allocs/in", "allocs/out", "RSS MB", "HWM MB");
    for (const int players : counts) {
        bool first = true;
        for (const RelayKind relay : relays) {
            // The count stands only on the first row of its group, even when that relay was not
            // run.
            const std::string count = first ? std::to_string(players) : "";
            first = false;
            const Step* s = results.Find(relay, players);
            if (!s) {
                std::printf("%7s %-18s %7s\n", count.c_str(), RelayName(relay), "not run");
                continue;
            }
            std::printf("%7s %-18s %s %8s %8.3f %s %s %7.1f %7.1f\n", count.c_str(),
                        RelayName(relay),
                        Ratio(*s, results.Find(RelayKind::Batching, players)).c_str(),
                        Latency(*s, s->load.p99Micros).c_str(), s->load.Loss() * 100.0,
                        AllocationsPer(*s, s->load.moves, 9, 2).c_str(),
                        AllocationsPer(*s, s->load.relayed, 10, 3).c_str(),
                        Megabytes(s->usage.rssKb), Megabytes(s->usage.hwmKb));
        }
    }
}

void PrintSustained(const Results& results, const std::vector<int>& counts,
                    const std::vector<RelayKind>& relays) {
    std::printf("\nlargest player count sustained (loss under %.1f %%, p99 under %.0f ms):\n",
                kLossLimit * 100.0, kLatencyLimitMicros / 1000.0);
    for (const RelayKind relay : relays) {
        // Stays 0 when no count was sustained; nothing is then listed as missed, since no count
        // lies below 0.
        int largest = 0;
        for (const int players : counts) {
            const Step* s = results.Find(relay, players);
            if (s && s->Sustained()) largest = std::max(largest, players);
        }
        std::string missed;
        // Needs the final `largest`, hence a second pass. With 16 and 48 sustained and 32 not, it
        // prints "48  (but not at 32)". A smaller count that was never run is listed too.
        for (const int players : counts) {
            const Step* s = results.Find(relay, players);
            if (players < largest && (!s || !s->Sustained()))
                missed += (missed.empty() ? "" : ", ") + std::to_string(players);
        }
        std::printf("  %-18s %d%s\n", RelayName(relay), largest,
                    missed.empty() ? "" : ("  (but not at " + missed + ")").c_str());
    }
    std::fflush(stdout);
}

}  // namespace relaybench
