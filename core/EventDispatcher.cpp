/*
 * Runs queued events in order within a time budget, keeping its place in next_ between calls.
 */
#include "EventDispatcher.h"

bool EventDispatcher::Dispatch(const HandlerTable& handlers, Clock::time_point start,
                               std::chrono::microseconds budget, const ClockSource& clock) {
    // A new batch is taken only once the last one has run out, which keeps arrival order across
    // calls.
    if (next_ == dispatching_.size()) {
        queue.Recycle(dispatching_);
        next_ = 0;
        queue.TakeAll(dispatching_);
    }
    const auto now = [&clock] { return clock ? clock() : Clock::now(); };
    while (next_ < dispatching_.size()) {
        handlers.Dispatch(dispatching_[next_++]);
        if (now() - start >= budget) break;
    }
    if (next_ < dispatching_.size()) return true;
    queue.Recycle(dispatching_);
    next_ = 0;
    return false;
}
