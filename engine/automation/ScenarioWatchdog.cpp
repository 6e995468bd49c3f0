/*
 * Sleeps on its own thread until the deadline or Stop, and calls onExpired only if the deadline
 * comes first.
 */
#include "automation/ScenarioWatchdog.h"

#include <utility>

namespace engine {

ScenarioWatchdog::ScenarioWatchdog(Clock::time_point deadline, std::function<void()> onExpired)
    : thread_([this, deadline, onExpired = std::move(onExpired)] {
          std::unique_lock lock(mutex_);
          if (stopped_.wait_until(lock, deadline, [this] { return stopRequested_; })) return;
          // Released first so that Stop can set its flag while the callback runs.
          lock.unlock();
          onExpired();
      }) {}

void ScenarioWatchdog::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
