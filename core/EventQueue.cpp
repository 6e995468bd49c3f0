#include "EventQueue.h"

#include <utility>

namespace {

// Heap storage an event holds on to (short texts live inside the strings themselves).
std::size_t StorageOf(const UDPEvent& event) {
    std::size_t bytes = event.name.capacity() + event.byteArray.capacity() +
                        event.pack.capacity() * sizeof(std::string);
    for (const std::string& piece : event.pack) bytes += piece.capacity();
    return bytes;
}

}  // namespace

EventQueue::EventQueue(std::size_t maxEvents, std::size_t maxBytes)
    : maxEvents_(maxEvents), maxBytes_(maxBytes) {}

bool EventQueue::Push(UDPEvent event, std::size_t bytes) {
    return PushAndRefill(event, bytes);
}

bool EventQueue::PushAndRefill(UDPEvent& event, std::size_t bytes) {
    std::lock_guard lock(eventQueueLock);
    if (eventQueue.size() >= maxEvents_ || pendingBytes_ + bytes > maxBytes_) return false;
    eventQueue.push_back(std::move(event));
    pendingBytes_ += bytes;
    if (spare_.empty()) {
        event = UDPEvent();
    } else {
        event = std::move(spare_.back());
        spare_.pop_back();
    }
    return true;
}

void EventQueue::TakeAll(std::vector<UDPEvent>& out) {
    out.clear();
    std::lock_guard lock(eventQueueLock);
    eventQueue.swap(out);
    pendingBytes_ = 0;
}

void EventQueue::Recycle(std::vector<UDPEvent>& spent) {
    {
        std::lock_guard lock(eventQueueLock);
        for (UDPEvent& event : spent) {
            if (spare_.size() >= kMaxSpareEvents) break;
            if (StorageOf(event) <= kMaxSpareEventBytes) spare_.push_back(std::move(event));
        }
    }
    spent.clear();  // frees what was not kept, outside the lock
}

std::size_t EventQueue::Size() const {
    std::lock_guard lock(eventQueueLock);
    return eventQueue.size();
}

std::size_t EventQueue::SpareCount() const {
    std::lock_guard lock(eventQueueLock);
    return spare_.size();
}
