#include "EventQueue.h"

#include <utility>

EventQueue::EventQueue(std::size_t maxEvents, std::size_t maxBytes)
    : maxEvents_(maxEvents), maxBytes_(maxBytes) {}

bool EventQueue::Push(UDPEvent event, std::size_t bytes) {
    std::lock_guard lock(eventQueueLock);
    if (eventQueue.size() >= maxEvents_ || pendingBytes_ + bytes > maxBytes_) return false;
    eventQueue.push_back(std::move(event));
    pendingBytes_ += bytes;
    return true;
}

void EventQueue::TakeAll(std::vector<UDPEvent>& out) {
    out.clear();
    std::lock_guard lock(eventQueueLock);
    eventQueue.swap(out);
    pendingBytes_ = 0;
}

std::size_t EventQueue::Size() const {
    std::lock_guard lock(eventQueueLock);
    return eventQueue.size();
}
