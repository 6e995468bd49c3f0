#pragma once
// One endpoint half's way from its listener to the handlers: the queue the listener fills, and
// the events the main thread took from it and has not dispatched yet. Main thread only, except
// for the queue's appends.
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "EventQueue.h"
#include "HandlerTable.h"
#include "UDPEvent.h"

class EventDispatcher {
  public:
    using Clock = std::chrono::steady_clock;
    /// The clock a budget is measured on (null: the steady clock).
    using ClockSource = std::function<Clock::time_point()>;

    /// Runs the handlers of the events queued so far, in arrival order, until `budget` has
    /// passed since `start` (at least one event); what is left runs first the next time.
    /// True when events were left.
    bool Dispatch(const HandlerTable& handlers, Clock::time_point start,
                  std::chrono::microseconds budget, const ClockSource& clock);
    /// Events waiting: queued, or left by a dispatch that ran out of time.
    std::size_t PendingCount() const { return queue.Size() + (dispatching_.size() - next_); }

    EventQueue queue;

  private:
    std::vector<UDPEvent> dispatching_;  // taken from the queue, handed back once all ran
    std::size_t next_ = 0;
};
