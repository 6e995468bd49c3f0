#pragma once
// Messages received by either half and not yet dispatched. Listener threads append; the main
// thread takes everything at once, so the lock is never held while a handler runs. The queue
// is bounded: a flood of datagrams while frames stall is dropped rather than filling memory.
//
// Events go round: the dispatcher hands spent events back, and each append gives the
// listener one of them to fill next, so a steady flow of messages allocates nothing at all
// (the texts and piece lists of a recycled event keep their storage).
#include <cstddef>
#include <mutex>
#include <vector>

#include "UDPEvent.h"

class EventQueue {
  public:
    static constexpr std::size_t kDefaultMaxEvents = 16384;
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;  // of received text
    /// Spent events kept for refilling, and the most storage one of them may keep: a burst
    /// or a large datagram is freed rather than held for good.
    static constexpr std::size_t kMaxSpareEvents = 1024;
    static constexpr std::size_t kMaxSpareEventBytes = 4096;

    explicit EventQueue(std::size_t maxEvents = kDefaultMaxEvents,
                        std::size_t maxBytes = kDefaultMaxBytes);

    /// Appends an event whose datagram held `bytes` bytes; false, and the event is dropped,
    /// when the queue is full.
    bool Push(UDPEvent event, std::size_t bytes);
    /// Push for a listener that refills one event: after an append `event` holds a spent
    /// event to fill next (an empty one when none is spare); after a drop it is left as it
    /// was, to be filled again.
    bool PushAndRefill(UDPEvent& event, std::size_t bytes);
    /// Moves every waiting event, in arrival order, into `out` (which must be empty); the two
    /// vectors trade storage, so a steady flow of messages allocates no queue memory.
    void TakeAll(std::vector<UDPEvent>& out);
    /// Takes back dispatched events for the listeners to refill, and empties `spent`.
    void Recycle(std::vector<UDPEvent>& spent);
    std::size_t Size() const;
    /// Spent events waiting to be refilled.
    std::size_t SpareCount() const;

  private:
    const std::size_t maxEvents_;
    const std::size_t maxBytes_;
    mutable std::mutex eventQueueLock;
    std::vector<UDPEvent> eventQueue;
    std::size_t pendingBytes_ = 0;
    std::vector<UDPEvent> spare_;
};
