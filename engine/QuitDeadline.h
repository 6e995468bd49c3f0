#pragma once
// The last resort behind QuitSignals: the main loop notices a signal only between frames, so a
// frame that stalls (or a quit path that hangs) would keep the program up. Once a signal has
// come, this ends the process if it is still running after a grace period, with the status a
// death by that signal reports (128 + the signal's number).
#include <chrono>
#include <thread>

namespace engine {

class QuitSignals;

class QuitDeadline {
  public:
    /// Starts watching the catcher; `signals` must outlive the deadline.
    explicit QuitDeadline(const QuitSignals& signals,
                          std::chrono::milliseconds grace = std::chrono::seconds(1));
    /// Stops watching, whether or not a signal came.
    ~QuitDeadline();
    QuitDeadline(const QuitDeadline&) = delete;
    QuitDeadline& operator=(const QuitDeadline&) = delete;

  private:
    void Watch(const QuitSignals& signals, std::chrono::milliseconds grace) const;

    int stopFd_ = -1;
    std::thread thread_;
};

}  // namespace engine
