#pragma once
// What a soak bot measures of the relays of the other player's moves: each move the other bot
// sent (with its sending time) either reached this bot through the host within the lateness
// limit, came late, or never came. The moves are sorted by when they were sent into three
// windows, before, during and after the flood, read from the flood host's marks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soak {

/// Milliseconds of the system clock, which every test host shares.
double NowMs();

struct FloodMarks {
    double beginMs = 0.0;
    double endMs = 0.0;
};
/// The flood host's marks file ("begin MS" and "end MS" lines); nullopt until both are there.
std::optional<FloodMarks> ReadFloodMarks(const std::string& path);

/// One line per move sent: "SEQUENCE MS".
bool WriteMoves(const std::string& path, const std::vector<double>& sentMs);
std::optional<std::vector<double>> ReadMoves(const std::string& path);

struct WindowFigures {
    std::int64_t sent = 0;    // the other player's moves sent in the window
    std::int64_t onTime = 0;  // whose relay came within the lateness limit
    std::int64_t late = 0;    // whose relay came later
    double p50Ms = 0.0;       // from sending a move to its relay's arrival, relays on time
    double p99Ms = 0.0;
    double LossPercent() const {
        return sent > 0 ? 100.0 * static_cast<double>(sent - onTime) / static_cast<double>(sent)
                        : 0.0;
    }
};

struct RelayFigures {
    WindowFigures before, during, after;
};

/// `peerSentMs[k]` is when the other player sent move k, `arrivalMs` when its first relay came
/// here (absent: never). The after window ends `afterMs` past the flood's end.
RelayFigures TallyRelays(const std::vector<double>& peerSentMs,
                         const std::map<std::uint64_t, double>& arrivalMs, const FloodMarks& marks,
                         double afterMs, double lateMs);

/// "748 of 750 on time (0.27 % lost, 1 late), relay p50 0.4 ms, p99 1.9 ms".
std::string DescribeWindow(const WindowFigures& window);

}  // namespace soak
