#include "automation/ScenarioWatchdog.h"

#include <utility>

namespace engine {

ScenarioWatchdog::ScenarioWatchdog(Clock::time_point deadline, std::function<void()> onExpired)
    : deadline_(deadline), thread_([this, onExpired = std::move(onExpired)] {
          std::unique_lock lock(mutex_);
          for (;;) {
              const Clock::time_point waitingFor = deadline_;
              const bool woken = stopped_.wait_until(
                  lock, waitingFor, [&] { return stopRequested_ || deadline_ != waitingFor; });
              if (stopRequested_) return;
              if (!woken) break;
          }
          lock.unlock();
          onExpired();
      }) {}

void ScenarioWatchdog::Reschedule(Clock::time_point deadline) {
    {
        const std::lock_guard lock(mutex_);
        deadline_ = deadline;
    }
    stopped_.notify_all();
}

void ScenarioWatchdog::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
