#pragma once
// A deadline on the wall clock with a thread of its own: the run's in-frame timeout check
// cannot fire while a frame stalls, so this one runs beside the frames. It calls `onExpired`
// on its thread when the deadline passes before Stop; Stop and the destructor end the thread
// at once. The deadline may move while it waits.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class ScenarioWatchdog {
  public:
    using Clock = std::chrono::steady_clock;

    ScenarioWatchdog(Clock::time_point deadline, std::function<void()> onExpired);
    ~ScenarioWatchdog() { Stop(); }
    ScenarioWatchdog(const ScenarioWatchdog&) = delete;
    ScenarioWatchdog& operator=(const ScenarioWatchdog&) = delete;

    /// Gives up watching; waits for the thread, which a callback still running holds.
    void Stop();
    /// Moves the deadline (a scenario-timeout read from a stream), sooner or later.
    void Reschedule(Clock::time_point deadline);

  private:
    std::mutex mutex_;
    Clock::time_point deadline_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;
    std::thread thread_;  // last: it starts once everything it uses is made
};

}  // namespace engine
