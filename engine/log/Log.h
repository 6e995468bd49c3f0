#pragma once
// The engine log: information and error lines in the system's own wording, plus standard output.
// Thread-safe; lines may come from socket threads. Tests capture lines with Log::Capture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, StdOut };

class Log {
  public:
    /// Writes an information line to the log (standard error unless redirected).
    static void Info(std::string_view line);
    /// Writes an error line to the log, marked as an error.
    static void Error(std::string_view line);
    /// Writes a line to the process's standard output.
    static void Out(std::string_view line);

    /// A listener sees every line; returns an id for RemoveListener.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    /// Silences the default writers (lines still reach listeners); for quiet test runs.
    static void SetQuiet(bool quiet);
    /// Prefixes every written line (e.g. a device name on test hosts).
    static void SetPrefix(std::string prefix);
};

/// Collects lines while alive; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    /// Number of captured lines equal to text (any level).
    int Count(std::string_view text) const;
    /// Number of captured lines containing fragment (any level).
    int CountContaining(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
