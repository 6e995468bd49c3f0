#pragma once
// Lets other threads wake the frame loop while it waits for its next frame, so that what they
// bring (a datagram for the host's server) is handled on the main thread at once rather than a
// frame later. A wake that comes while nobody waits is kept for the next wait.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class FrameWake {
  public:
    using Clock = std::chrono::steady_clock;

    /// Any thread: ends the current wait, or the next one when none runs. Cheap when a wake is
    /// already pending.
    void Wake();
    /// Main thread: waits until woken or until `deadline`; true when it was woken (the wake is
    /// then used up).
    bool WaitUntil(Clock::time_point deadline);
    /// Wakes counted so far (each one that ended or pre-empted a wait).
    unsigned long long wakeCount() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = false;
    bool waiting_ = false;
    unsigned long long wakes_ = 0;
};

}  // namespace engine
