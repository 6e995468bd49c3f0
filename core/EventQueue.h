#pragma once
// Messages received by either half and not yet dispatched. Listener threads append; the main
// thread takes everything at once, so the lock is never held while a handler runs.
#include <cstddef>
#include <mutex>
#include <vector>

#include "UDPEvent.h"

class EventQueue {
  public:
    void Push(UDPEvent event);
    /// Moves every waiting event, in arrival order, into `out` (which must be empty); the two
    /// vectors trade storage, so a steady flow of messages allocates no queue memory.
    void TakeAll(std::vector<UDPEvent>& out);
    std::size_t Size() const;

  private:
    mutable std::mutex eventQueueLock;
    std::vector<UDPEvent> eventQueue;
};
