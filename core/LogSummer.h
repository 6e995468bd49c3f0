#pragma once
// Log lines that a flood of datagrams could repeat thousands of times a second. The first few
// lines of a key in a second are written as they come (ten; a hundred of all keys together);
// the rest of that second are counted and summed up in one line when the second ends, and a
// key that stays busy writes one sum a second. A key that went quiet for a second writes its
// next lines in full again. Thread-safe: listener threads and the main thread share it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "log/Log.h"

class LogSummer {
  public:
    /// Seconds on a steady clock.
    using Clock = std::function<double()>;
    /// Keys summed at once; lines of further keys share one sum until some go quiet.
    static constexpr std::size_t kMaxKeys = 256;

    /// How a key's sum reads: before + "4,812" + after.
    struct Sum {
        std::string_view before;
        std::string_view after;
    };

    /// Writes `line` at `level` unless `key` has written its share this second; then counts it
    /// into the key's sum. Returns whether the line was written.
    static bool Write(engine::LogLevel level, std::string_view key, std::string_view line, Sum sum);
    /// An information line that peers can make the host repeat at will: keyed by itself,
    /// summed as "LINE (4,812 more in the last second)".
    static bool Repeat(std::string_view line);
    /// Writes the sums of every second that has ended. The dispatcher calls it each frame.
    static void Flush();

    /// For tests: the clock (null: the steady clock) and forgetting every key.
    static void SetClock(Clock clock);
    static void Reset();

    /// 4812 as "4,812".
    static std::string GroupDigits(long long count);
};
