#include "EventQueue.h"

#include <utility>

void EventQueue::Push(UDPEvent event) {
    std::lock_guard lock(eventQueueLock);
    eventQueue.push_back(std::move(event));
}

void EventQueue::TakeAll(std::vector<UDPEvent>& out) {
    out.clear();
    std::lock_guard lock(eventQueueLock);
    eventQueue.swap(out);
}

std::size_t EventQueue::Size() const {
    std::lock_guard lock(eventQueueLock);
    return eventQueue.size();
}
