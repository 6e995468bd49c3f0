#include "EventQueue.h"

#include <algorithm>
#include <utility>

namespace {

// Heap storage of one text (short texts live inside the string itself).
std::size_t HeapOf(const std::string& text) {
    // An empty string's capacity is what fits inside the object. Beyond that the text is on the
    // heap with its terminator, so a capacity of 30 costs 31 bytes.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t EventQueue::MemoryOf(const UDPEvent& event) {
    std::size_t bytes = sizeof(UDPEvent) + HeapOf(event.name) + event.byteArray.capacity() +
                        event.pack.capacity() * sizeof(std::string);
    for (const std::string& piece : event.pack) bytes += HeapOf(piece);
    bytes += event.sparePieces.capacity() * sizeof(std::string);
    for (const std::string& piece : event.sparePieces) bytes += HeapOf(piece);
    return bytes;
}

// A discovery limit of 0 becomes 1, since ring positions are taken modulo that number.
EventQueue::EventQueue(std::size_t maxEvents, std::size_t maxBytes, std::size_t maxDiscoveryEvents)
    : maxEvents_(maxEvents),
      maxBytes_(maxBytes),
      maxDiscovery_(maxDiscoveryEvents == 0 ? 1 : maxDiscoveryEvents),
      discovery_(maxDiscovery_) {}

void EventQueue::KeepLatestOnly(std::string name, std::size_t keyField) {
    std::lock_guard lock(eventQueueLock);
    // The key table is made with the first rule; ForgetKeys takes an empty table to mean that
    // there are no rules.
    if (keySlots_.empty()) keySlots_.resize(kKeySlots);
    for (const LatestOnlyRule& rule : rules_) {
        if (rule.name == name && rule.keyField == keyField) return;
    }
    rules_.push_back({std::move(name), keyField});
}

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
    // If KeepSpare declined the event, this frees its memory now instead of when the ring next
    // reaches the slot.
    oldest.event = UDPEvent();
    discoveryHead_ = (discoveryHead_ + 1) % maxDiscovery_;
    --discoveryCount_;
    ++evictedPings_;
    return true;
}

// Gives the first rule with this name whose key field the event really has. An event too short for
// its key gets -1 and waits like any other, so KeyHash can index pack without a check.
int EventQueue::RuleOf(const UDPEvent& event) const {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        if (rules_[i].name == event.name && rules_[i].keyField < event.pack.size())
            return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t EventQueue::KeyHash(const UDPEvent& event, std::size_t keyField, int rule) {
    // FNV-1a over the sender, the rule and the key's text.
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    };
    mix(event.receivedFrom.address);
    mix(event.receivedFrom.port);
    mix(static_cast<std::uint32_t>(rule));
    for (const char c : event.pack[keyField]) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool EventQueue::SameKey(const UDPEvent& a, const UDPEvent& b, std::size_t keyField) const {
    return a.receivedFrom == b.receivedFrom && a.name == b.name && keyField < a.pack.size() &&
           keyField < b.pack.size() && a.pack[keyField] == b.pack[keyField];
}

void EventQueue::DropWaiting(Waiting& waiting) {
    heldBytes_ -= waiting.bytes;
    --heldEvents_;
    --gameLive_;
    KeepSpare(waiting.event);
    waiting.event = UDPEvent();
    waiting.live = false;
}

// Looks for the waiting copy with the same key and drops it, then notes `place` as where the new
// copy will be. It must run before the append, with the index the event is about to get. The
// search starts at the hash and tries at most kMaxProbes neighbouring slots.
void EventQueue::Supersede(const UDPEvent& event, int rule, std::size_t place) {
    const std::size_t keyField = rules_[static_cast<std::size_t>(rule)].keyField;
    const std::uint32_t hash = KeyHash(event, keyField, rule);
    const auto index = static_cast<std::uint32_t>(place);
    for (std::size_t probe = 0; probe < kMaxProbes; ++probe) {
        KeySlot& slot = keySlots_[(hash + probe) & (kKeySlots - 1)];
        // A mark from an earlier generation counts as free, so ForgetKeys can clear the whole
        // table by raising one number.
        if (slot.generation != keyGeneration_) {
            slot = {keyGeneration_, hash, index};
            return;
        }
        if (slot.hash != hash) continue;
        // A place may be stale: its copy superseded, or never appended for want of room.
        if (slot.index >= game_.size() || !game_[slot.index].live) {
            slot.index = index;
            return;
        }
        Waiting& older = game_[slot.index];
        // Different keys can share a hash, so the events themselves are compared before one is
        // dropped.
        if (SameKey(older.event, event, keyField)) {
            DropWaiting(older);
            ++superseded_;
            slot.index = index;
            return;
        }
    }
    // Every nearby place is taken: this copy waits without being found again.
}

void EventQueue::ForgetKeys() {
    if (keySlots_.empty()) return;
    if (++keyGeneration_ == 0) {  // after four billion turns the old marks could match again
        std::fill(keySlots_.begin(), keySlots_.end(), KeySlot{});
        keyGeneration_ = 1;
    }
}

void EventQueue::CompactGameLane() {
    const std::size_t dead = game_.size() - gameLive_;
    // Waits for at least 1024 dead entries that also make up half the list, so the cost of moving
    // the rest is spread over many pushes. With 1500 dead, 1400 live ones are compacted but 2000
    // are not.
    if (dead < 1024 || dead < gameLive_) return;
    std::erase_if(game_, [](const Waiting& waiting) { return !waiting.live; });
    // The places of the copies still waiting, found again as their newer copies will look.
    ForgetKeys();
    for (std::size_t i = 0; i < game_.size(); ++i) {
        if (const int rule = RuleOf(game_[i].event); rule >= 0) Supersede(game_[i].event, rule, i);
    }
}

bool EventQueue::PushAndRefill(UDPEvent& event, Lane lane) {
    const std::size_t bytes = MemoryOf(event);
    std::lock_guard lock(eventQueueLock);
    const int rule = lane == Lane::Game && !rules_.empty() ? RuleOf(event) : -1;
    // The copy this one makes worthless goes before anything is measured for room.
    if (rule >= 0) Supersede(event, rule, game_.size());
    // A full ring gives up its oldest ping, because the new one would otherwise be written over
    // the head.
    if (lane == Lane::Discovery && discoveryCount_ == maxDiscovery_) EvictOldestPing();
    // PINGs make room for anything newer; nothing else is pushed out.
    while (!Fits(bytes) && EvictOldestPing()) {
    }
    if (!Fits(bytes)) {
        // The event has not been moved yet, so the caller keeps it and its buffers.
        ++dropped_;
        return false;
    }
    // The size is stored with the event, so that exactly what is added to heldBytes_ now is
    // subtracted later.
    Waiting waiting{std::move(event), nextArrival_++, bytes};
    if (lane == Lane::Discovery) {
        // The first free place after the newest ping: head 6 with 3 waiting in a ring of 8 gives 9
        // % 8 = 1.
        discovery_[(discoveryHead_ + discoveryCount_) % maxDiscovery_] = std::move(waiting);
        ++discoveryCount_;
    } else {
        game_.push_back(std::move(waiting));
        ++gameLive_;
        // Only after gameLive_ has grown, since the number of dead entries is the list size less
        // the live count.
        if (rule >= 0) CompactGameLane();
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
        // A spare still carries its former contents, so whoever fills it must overwrite them.
        event = std::move(spare_.back());
        spare_.pop_back();
    }
}

void EventQueue::KeepSpare(UDPEvent& event) {
    // The size limit keeps one huge event from tying up its memory as a spare. A declined event
    // stays with the caller.
    if (spare_.size() < kMaxSpareEvents && MemoryOf(event) <= kMaxSpareEventBytes)
        spare_.push_back(std::move(event));
}

void EventQueue::TakeAll(std::vector<UDPEvent>& out) {
    out.clear();
    std::lock_guard lock(eventQueueLock);
    out.reserve(gameLive_ + discoveryCount_);
    // Both lanes in arrival order.
    std::size_t g = 0;
    const auto skipDead = [&] {
        while (g < game_.size() && !game_[g].live) ++g;
    };
    skipDead();
    while (g < game_.size() || discoveryCount_ > 0) {
        // Each lane is already in order, so comparing the two fronts is enough: game arrivals 1
        // and 4 with pings 2 and 3 come out as 1, 2, 3, 4.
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
            skipDead();
        }
    }
    takenEvents_ += out.size();
    game_.clear();  // keeps its storage: the moved-from events are empty shells
    gameLive_ = 0;
    // The table holds indexes into the list just cleared, which would point at unrelated events
    // after the next pushes.
    ForgetKeys();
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
    // Superseded copies and events already taken are left out, while HeldBytes still includes the
    // taken ones.
    return gameLive_ + discoveryCount_;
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
    // Counts only events refused for want of room; evicted pings and superseded copies have their
    // own counters.
    return dropped_;
}

std::uint64_t EventQueue::EvictedPingCount() const {
    std::lock_guard lock(eventQueueLock);
    return evictedPings_;
}

std::uint64_t EventQueue::SupersededCount() const {
    std::lock_guard lock(eventQueueLock);
    return superseded_;
}
