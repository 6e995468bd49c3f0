#pragma once
// Messages received by either half and not yet dispatched. Listener threads append; the main
// thread takes everything at once, so the lock is never held while a handler runs. The queue
// is bounded: a flood of datagrams while frames stall is dropped rather than filling memory.
#include <cstddef>
#include <mutex>
#include <vector>

#include "UDPEvent.h"

class EventQueue {
  public:
    static constexpr std::size_t kDefaultMaxEvents = 16384;
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;  // of received text

    explicit EventQueue(std::size_t maxEvents = kDefaultMaxEvents,
                        std::size_t maxBytes = kDefaultMaxBytes);

    /// Appends an event whose datagram held `bytes` bytes; false, and the event is dropped,
    /// when the queue is full.
    bool Push(UDPEvent event, std::size_t bytes);
    /// Moves every waiting event, in arrival order, into `out` (which must be empty); the two
    /// vectors trade storage, so a steady flow of messages allocates no queue memory.
    void TakeAll(std::vector<UDPEvent>& out);
    std::size_t Size() const;

  private:
    const std::size_t maxEvents_;
    const std::size_t maxBytes_;
    mutable std::mutex eventQueueLock;
    std::vector<UDPEvent> eventQueue;
    std::size_t pendingBytes_ = 0;
};
