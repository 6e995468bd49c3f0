#include "EventQueue.h"

#include <utility>

namespace {

// Heap storage of one text (short texts live inside the string itself).
std::size_t HeapOf(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t EventQueue::MemoryOf(const UDPEvent& event) {
    std::size_t bytes = sizeof(UDPEvent) + HeapOf(event.name) + event.byteArray.capacity() +
                        event.pack.capacity() * sizeof(std::string);
    for (const std::string& piece : event.pack) bytes += HeapOf(piece);
    return bytes;
}

EventQueue::EventQueue(std::size_t maxEvents, std::size_t maxBytes, std::size_t maxDiscoveryEvents)
    : maxEvents_(maxEvents),
      maxBytes_(maxBytes),
      maxDiscovery_(maxDiscoveryEvents == 0 ? 1 : maxDiscoveryEvents),
      discovery_(maxDiscovery_) {}

bool EventQueue::Push(UDPEvent event, Lane lane) {
    return PushAndRefill(event, lane);
}

bool EventQueue::Fits(std::size_t bytes) const {
    return heldEvents_ < maxEvents_ && heldBytes_ + bytes <= maxBytes_;
}

bool EventQueue::EvictOldestPing() {
    if (discoveryCount_ == 0) return false;
    Waiting& oldest = discovery_[discoveryHead_];
    heldBytes_ -= oldest.bytes;
    --heldEvents_;
    KeepSpare(oldest.event);
    oldest.event = UDPEvent();
    discoveryHead_ = (discoveryHead_ + 1) % maxDiscovery_;
    --discoveryCount_;
    ++evictedPings_;
    return true;
}

bool EventQueue::PushAndRefill(UDPEvent& event, Lane lane) {
    const std::size_t bytes = MemoryOf(event);
    std::lock_guard lock(eventQueueLock);
    if (lane == Lane::Discovery && discoveryCount_ == maxDiscovery_) EvictOldestPing();
    // PINGs make room for anything newer; nothing else is pushed out.
    while (!Fits(bytes) && EvictOldestPing()) {
    }
    if (!Fits(bytes)) {
        ++dropped_;
        return false;
    }
    Waiting waiting{std::move(event), nextArrival_++, bytes};
    if (lane == Lane::Discovery) {
        discovery_[(discoveryHead_ + discoveryCount_) % maxDiscovery_] = std::move(waiting);
        ++discoveryCount_;
    } else {
        game_.push_back(std::move(waiting));
    }
    ++heldEvents_;
    heldBytes_ += bytes;
    GiveRefill(event);
    return true;
}

void EventQueue::GiveRefill(UDPEvent& event) {
    if (spare_.empty()) {
        event = UDPEvent();
    } else {
        event = std::move(spare_.back());
        spare_.pop_back();
    }
}

void EventQueue::KeepSpare(UDPEvent& event) {
    if (spare_.size() < kMaxSpareEvents && MemoryOf(event) <= kMaxSpareEventBytes)
        spare_.push_back(std::move(event));
}

void EventQueue::TakeAll(std::vector<UDPEvent>& out) {
    out.clear();
    std::lock_guard lock(eventQueueLock);
    out.reserve(game_.size() + discoveryCount_);
    // Both lanes in arrival order.
    std::size_t g = 0;
    while (g < game_.size() || discoveryCount_ > 0) {
        const bool takePing =
            discoveryCount_ > 0 &&
            (g == game_.size() || discovery_[discoveryHead_].arrival < game_[g].arrival);
        if (takePing) {
            takenBytes_ += discovery_[discoveryHead_].bytes;
            out.push_back(std::move(discovery_[discoveryHead_].event));
            discoveryHead_ = (discoveryHead_ + 1) % maxDiscovery_;
            --discoveryCount_;
        } else {
            takenBytes_ += game_[g].bytes;
            out.push_back(std::move(game_[g++].event));
        }
    }
    takenEvents_ += out.size();
    game_.clear();  // keeps its storage: the moved-from events are empty shells
}

void EventQueue::Recycle(std::vector<UDPEvent>& spent) {
    {
        std::lock_guard lock(eventQueueLock);
        // Everything taken comes back at once.
        heldEvents_ -= takenEvents_;
        heldBytes_ -= takenBytes_;
        takenEvents_ = 0;
        takenBytes_ = 0;
        for (UDPEvent& event : spent) {
            if (spare_.size() >= kMaxSpareEvents) break;
            KeepSpare(event);
        }
    }
    spent.clear();  // frees what was not kept, outside the lock
}

std::size_t EventQueue::Size() const {
    std::lock_guard lock(eventQueueLock);
    return game_.size() + discoveryCount_;
}

std::size_t EventQueue::HeldBytes() const {
    std::lock_guard lock(eventQueueLock);
    return heldBytes_;
}

std::size_t EventQueue::SpareCount() const {
    std::lock_guard lock(eventQueueLock);
    return spare_.size();
}

std::uint64_t EventQueue::DroppedCount() const {
    std::lock_guard lock(eventQueueLock);
    return dropped_;
}

std::uint64_t EventQueue::EvictedPingCount() const {
    std::lock_guard lock(eventQueueLock);
    return evictedPings_;
}
