#include "LogSummer.h"

#include <chrono>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double kWindowSeconds = 1.0;
// Lines of one key written in full each second before the rest are summed: a few repeats are
// normal traffic (one line per record of a relay), thousands are a flood.
constexpr int kFullLinesPerKey = 10;
// And of all keys together, so that many senders at once cannot fill the disk either.
constexpr int kFullLinesInAll = 100;
constexpr std::string_view kOverflowKey = "\x01more keys";

struct KeyState {
    engine::LogLevel level = engine::LogLevel::Info;
    double windowStart = 0.0;
    int written = 0;        // lines of this window written in full
    long long counted = 0;  // lines of this window not written
    std::string before;
    std::string after;
};

struct Summer {
    std::mutex mutex;
    LogSummer::Clock clock;
    std::unordered_map<std::string, KeyState> keys;
    double nextDue = 0.0;   // no window ends before this
    double allStart = 0.0;  // the window of kFullLinesInAll
    int allWritten = 0;
};

// Whether one more line may be written in full now, counting it if so.
bool TakeFullLine(Summer& summer, double now, KeyState& state) {
    if (now - summer.allStart >= kWindowSeconds) {
        summer.allStart = now;
        summer.allWritten = 0;
    }
    if (state.written >= kFullLinesPerKey || summer.allWritten >= kFullLinesInAll) return false;
    ++state.written;
    ++summer.allWritten;
    return true;
}

Summer& State() {
    static Summer summer;
    return summer;
}

double Now(const Summer& summer) {
    if (summer.clock) return summer.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Ends every window that is over: busy keys write their sum and go on, quiet ones go. The
// lines are collected under the lock and written after it.
void EndWindows(Summer& summer, double now,
                std::vector<std::pair<engine::LogLevel, std::string>>& out) {
    if (now < summer.nextDue) return;
    summer.nextDue = now + kWindowSeconds;
    for (auto it = summer.keys.begin(); it != summer.keys.end();) {
        KeyState& state = it->second;
        if (now - state.windowStart < kWindowSeconds) {
            summer.nextDue = std::min(summer.nextDue, state.windowStart + kWindowSeconds);
            ++it;
            continue;
        }
        if (state.counted == 0) {
            it = summer.keys.erase(it);
            continue;
        }
        out.emplace_back(state.level,
                         state.before + LogSummer::GroupDigits(state.counted) + state.after);
        state.counted = 0;
        state.written = kFullLinesPerKey;  // still busy: from now on only sums
        state.windowStart = now;
        summer.nextDue = std::min(summer.nextDue, now + kWindowSeconds);
        ++it;
    }
}

void WriteLine(engine::LogLevel level, std::string_view line) {
    switch (level) {
        case engine::LogLevel::Info:
            engine::Log::Info(line);
            break;
        case engine::LogLevel::Error:
            engine::Log::Error(line);
            break;
        case engine::LogLevel::StdOut:
            engine::Log::Out(line);
            break;
    }
}

void WriteAll(const std::vector<std::pair<engine::LogLevel, std::string>>& lines) {
    for (const auto& [level, line] : lines) WriteLine(level, line);
}

}  // namespace

bool LogSummer::Write(engine::LogLevel level, std::string_view key, std::string_view line,
                      Sum sum) {
    std::vector<std::pair<engine::LogLevel, std::string>> due;
    bool writeNow = false;
    {
        Summer& summer = State();
        std::lock_guard lock(summer.mutex);
        const double now = Now(summer);
        EndWindows(summer, now, due);
        auto found = summer.keys.find(std::string(key));
        if (found == summer.keys.end() && summer.keys.size() >= kMaxKeys) {
            found = summer.keys.find(std::string(kOverflowKey));
            if (found == summer.keys.end()) {
                KeyState overflow{level, now, kFullLinesPerKey,
                                  0,     "",  " more lines of other kinds in the last second"};
                found = summer.keys.emplace(std::string(kOverflowKey), std::move(overflow)).first;
                summer.nextDue = std::min(summer.nextDue, now + kWindowSeconds);
            }
            ++found->second.counted;
        } else {
            if (found == summer.keys.end()) {
                KeyState fresh{level, now, 0, 0, std::string(sum.before), std::string(sum.after)};
                found = summer.keys.emplace(std::string(key), std::move(fresh)).first;
                summer.nextDue = std::min(summer.nextDue, now + kWindowSeconds);
            }
            writeNow = TakeFullLine(summer, now, found->second);
            if (!writeNow) ++found->second.counted;
        }
    }
    WriteAll(due);
    if (writeNow) WriteLine(level, line);
    return writeNow;
}

bool LogSummer::Repeat(std::string_view line) {
    const std::string before = std::string(line) + " (";
    return Write(engine::LogLevel::Info, line, line, {before, " more in the last second)"});
}

void LogSummer::Flush() {
    std::vector<std::pair<engine::LogLevel, std::string>> due;
    {
        Summer& summer = State();
        std::lock_guard lock(summer.mutex);
        EndWindows(summer, Now(summer), due);
    }
    WriteAll(due);
}

void LogSummer::SetClock(Clock clock) {
    Summer& summer = State();
    std::lock_guard lock(summer.mutex);
    summer.clock = std::move(clock);
    summer.nextDue = 0.0;
}

void LogSummer::Reset() {
    Summer& summer = State();
    std::lock_guard lock(summer.mutex);
    summer.keys.clear();
    summer.nextDue = 0.0;
    summer.allStart = 0.0;
    summer.allWritten = 0;
}

std::string LogSummer::GroupDigits(long long count) {
    std::string digits = std::to_string(count < 0 ? -count : count);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
    return count < 0 ? "-" + digits : digits;
}
