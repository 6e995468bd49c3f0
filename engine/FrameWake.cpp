/*
 * A pending flag under the mutex carries a wake from Wake to WaitUntil, so one set before the wait
 * ends it at once, and several not yet taken count as one.
 */
#include "FrameWake.h"

namespace engine {

void FrameWake::Wake() {
    bool notify = false;
    {
        const std::lock_guard lock(mutex_);
        if (pending_) return;
        pending_ = true;
        notify = waiting_;
    }
    // Only a waiting frame loop needs the system call.
    if (notify) woken_.notify_one();
}

bool FrameWake::WaitUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    // The predicate makes the wait ignore spurious wake-ups.
    const bool woken = woken_.wait_until(lock, deadline, [this] { return pending_; });
    waiting_ = false;
    if (woken) {
        pending_ = false;
        ++wakes_;
    }
    return woken;
}

unsigned long long FrameWake::wakeCount() const {
    const std::lock_guard lock(mutex_);
    return wakes_;
}

}  // namespace engine
