/*
 * Sends each log line to standard output or standard error and then to the registered listeners,
 * all under one process-wide lock. The public writers differ only in the level they hand to Emit,
 * which picks the stream and the error mark. Settings and listeners sit behind the same lock, so a
 * change never lands in the middle of a line. LogCapture is itself a listener: it copies lines
 * into its own list from construction to destruction.
 */
#include "log/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool quiet = false;
    std::string prefix;
};

// Built on first use, so static initialisers elsewhere can log before main starts.
LogState& State() {
    static LogState state;
    return state;
}

// The mutex is not recursive and stays held while listeners run, so a listener must not call back
// into Log.
void Emit(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        std::FILE* out = level == LogLevel::StdOut ? stdout : stderr;
        const char* mark = level == LogLevel::Error ? "[ERROR] " : "";
        // A string_view need not end in a null, so its length goes in as the precision.
        std::fprintf(out, "%s%s%.*s\n", s.prefix.c_str(), mark, static_cast<int>(line.size()),
                     line.data());
        std::fflush(out);
    }
    for (auto& [id, listener] : s.listeners) listener(level, line);
}

}  // namespace

void Log::Info(std::string_view line) {
    Emit(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Emit(LogLevel::Error, line);
}
void Log::Out(std::string_view line) {
    Emit(LogLevel::StdOut, line);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::SetPrefix(std::string prefix) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.prefix = std::move(prefix);
}

// Listeners run under the log's lock, so the capture's own lock is always taken after it.
LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, std::string(text)});
      })) {}

// RemoveListener waits for the log's lock, so no Emit is still using this object when its members
// are destroyed.
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& l : lines_) n += l.text == text ? 1 : 0;
    return n;
}

int LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& l : lines_) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
