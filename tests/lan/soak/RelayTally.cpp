/*
 * Matches the moves one bot recorded as sent against the relays that reached another, and keeps
 * the small text files that pass those times between the programs. WriteMoves stores sending times
 * by sequence number, ReadMoves returns them with the index as that number, and TallyRelays looks
 * each index up in the arrival map. Sending and arrival times are subtracted directly, so both
 * must come from the same clock.
 */
#include "RelayTally.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace soak {
namespace {

// Takes the rank rounded down, without interpolating: for 5 values and 0.99 the rank is 3 (from
// 3.96), the second largest. It reorders the caller's vector.
double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

}  // namespace

double NowMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

std::optional<FloodMarks> ReadFloodMarks(const std::string& path) {
    std::ifstream in(path);
    std::optional<double> begin, end;
    std::string word;
    double ms = 0.0;
    // A missing file simply ends the loop at once, so a caller can poll for it. If a word is
    // repeated, its last value counts.
    while (in >> word >> ms) {
        if (word == "begin") begin = ms;
        if (word == "end") end = ms;
    }
    if (!begin || !end) return std::nullopt;
    return FloodMarks{*begin, *end};
}

bool WriteMoves(const std::string& path, const std::vector<double>& sentMs) {
    // Written aside and renamed, so the other bot never reads half a file.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial);
        char line[64];
        for (std::size_t k = 0; k < sentMs.size(); ++k) {
            std::snprintf(line, sizeof line, "%zu %.3f\n", k, sentMs[k]);
            out << line;
        }
        if (!out) return false;
    }
    // The block above has closed the stream, so its buffer is written out before the name changes.
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

std::optional<std::vector<double>> ReadMoves(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<double> sentMs;
    std::size_t k = 0;
    double ms = 0.0;
    while (in >> k >> ms) {
        // Numbers must run 0, 1, 2 without gap or repeat, or index and sequence would part;
        // otherwise the whole file is refused.
        if (k != sentMs.size()) return std::nullopt;
        sentMs.push_back(ms);
    }
    return sentMs;
}

RelayFigures TallyRelays(const std::vector<double>& peerSentMs,
                         const std::map<std::uint64_t, double>& arrivalMs, const FloodMarks& marks,
                         double afterMs, double lateMs) {
    RelayFigures figures;
    std::vector<double> delays[3];
    for (std::size_t k = 0; k < peerSentMs.size(); ++k) {
        const double sent = peerSentMs[k];
        int window = 0;
        if (sent >= marks.endMs + afterMs) continue;  // the run's tail, not measured
        if (sent >= marks.endMs) {
            window = 2;
        } else if (sent >= marks.beginMs) {
            window = 1;
        }
        WindowFigures& figure = window == 0   ? figures.before
                                : window == 1 ? figures.during
                                              : figures.after;
        ++figure.sent;
        const auto arrival = arrivalMs.find(k);
        // A move without a relay stays counted in sent alone, which LossPercent treats as lost,
        // just like a late one.
        if (arrival == arrivalMs.end()) continue;
        const double delay = arrival->second - sent;
        if (delay <= lateMs) {
            ++figure.onTime;
            // The system clock can be set back between sending and arrival; a negative delay
            // counts as on time and enters the percentiles as 0.
            delays[window].push_back(std::max(0.0, delay));
        } else {
            ++figure.late;
        }
    }
    WindowFigures* windows[3] = {&figures.before, &figures.during, &figures.after};
    for (int w = 0; w < 3; ++w) {
        windows[w]->p50Ms = Percentile(delays[w], 0.50);
        windows[w]->p99Ms = Percentile(delays[w], 0.99);
    }
    return figures;
}

std::string DescribeWindow(const WindowFigures& window) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%lld of %lld on time (%.2f %% lost, %lld late), relay p50 %.1f ms, p99 %.1f ms",
                  static_cast<long long>(window.onTime), static_cast<long long>(window.sent),
                  window.LossPercent(), static_cast<long long>(window.late), window.p50Ms,
                  window.p99Ms);
    return text;
}

}  // namespace soak
