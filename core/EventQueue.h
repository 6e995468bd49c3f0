#pragma once
// Messages received by one endpoint half and not yet dispatched. A listener thread appends;
// the main thread takes everything at once, so the lock is never held while a handler runs.
//
// The queue is bounded by what its events really cost: their count and their memory, texts
// and pieces included, from the moment they arrive until the dispatcher hands them back (so
// events that a busy frame left for the next one count too). Discovery PINGs wait in a lane
// of their own: under overload the oldest of them go first, and a player's game messages are
// dropped only when no PING is left to make room.
//
// Moves are worth only their newest copy: for a message kept "latest only", a newer one with
// the same key field from the same sender takes the place of the one still waiting, which is
// dropped and counted. The newer one keeps its own place in arrival order, so nothing else
// (joins, leaves, hits, turns) is ever reordered or dropped for it.
//
// Events go round: the dispatcher hands spent events back, and each append gives the
// listener one of them to fill next, so a steady flow of messages allocates nothing at all
// (the texts and piece lists of a recycled event keep their storage).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "UDPEvent.h"

class EventQueue {
  public:
    enum class Lane { Game, Discovery };

    static constexpr std::size_t kDefaultMaxEvents = 16384;
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;  // of event memory
    static constexpr std::size_t kDefaultMaxDiscoveryEvents = 256;
    /// Spent events kept for refilling, and the most storage one of them may keep: a burst
    /// or a large datagram is freed rather than held for good.
    static constexpr std::size_t kMaxSpareEvents = 1024;
    static constexpr std::size_t kMaxSpareEventBytes = 4096;

    explicit EventQueue(std::size_t maxEvents = kDefaultMaxEvents,
                        std::size_t maxBytes = kDefaultMaxBytes,
                        std::size_t maxDiscoveryEvents = kDefaultMaxDiscoveryEvents);

    /// Keeps only the newest waiting message named `name` per sender and value of field
    /// `keyField` (a player's id). Any thread; it applies to messages appended after it.
    void KeepLatestOnly(std::string name, std::size_t keyField);
    /// Appends an event; false, and the event is dropped, when it does not fit.
    bool Push(UDPEvent event, Lane lane = Lane::Game);
    /// Push for a listener that refills one event: after an append `event` holds a spent
    /// event to fill next (an empty one when none is spare); after a drop it is left as it
    /// was, to be filled again.
    bool PushAndRefill(UDPEvent& event, Lane lane = Lane::Game);
    /// Moves every waiting event, in arrival order, into `out` (which must be empty). They
    /// still count against the bounds until Recycle hands them back.
    void TakeAll(std::vector<UDPEvent>& out);
    /// Takes back every event TakeAll gave out, for the listeners to refill, and empties
    /// `spent`.
    void Recycle(std::vector<UDPEvent>& spent);

    /// Events waiting, both lanes.
    std::size_t Size() const;
    /// Memory of every event held: waiting, or taken and not yet handed back.
    std::size_t HeldBytes() const;
    /// Spent events waiting to be refilled.
    std::size_t SpareCount() const;
    /// Game messages dropped for want of room, and PINGs pushed out by newer arrivals.
    std::uint64_t DroppedCount() const;
    std::uint64_t EvictedPingCount() const;
    /// Latest-only messages dropped because a newer one of the same key came while they waited.
    std::uint64_t SupersededCount() const;

    /// The memory an event takes: the event itself, its texts and its pieces.
    static std::size_t MemoryOf(const UDPEvent& event);

  private:
    struct Waiting {
        UDPEvent event;
        std::uint64_t arrival = 0;
        std::size_t bytes = 0;
        bool live = true;  // false once a newer copy took its place
    };
    struct LatestOnlyRule {
        std::string name;
        std::size_t keyField = 0;
    };
    // Where the waiting copy of each latest-only key is: open addressing, emptied in one step
    // by moving to the next generation.
    struct KeySlot {
        std::uint32_t generation = 0;
        std::uint32_t hash = 0;
        std::uint32_t index = 0;  // into game_
    };
    static constexpr std::size_t kKeySlots = 8192;  // a power of two
    static constexpr std::size_t kMaxProbes = 32;   // then the move waits without a key

    bool Fits(std::size_t bytes) const;
    /// Drops the oldest waiting PING; false when there is none.
    bool EvictOldestPing();
    void KeepSpare(UDPEvent& event);
    void GiveRefill(UDPEvent& event);
    /// The rule `event` falls under, or -1.
    int RuleOf(const UDPEvent& event) const;
    static std::uint32_t KeyHash(const UDPEvent& event, std::size_t keyField, int rule);
    bool SameKey(const UDPEvent& a, const UDPEvent& b, std::size_t keyField) const;
    /// Drops the waiting copy of the key of `event` and records `place` in game_ as the key's.
    void Supersede(const UDPEvent& event, int rule, std::size_t place);
    void DropWaiting(Waiting& waiting);
    /// Removes the places of superseded copies once they outnumber the live ones.
    void CompactGameLane();
    void ForgetKeys();

    const std::size_t maxEvents_;
    const std::size_t maxBytes_;
    const std::size_t maxDiscovery_;
    mutable std::mutex eventQueueLock;
    std::vector<LatestOnlyRule> rules_;
    std::vector<KeySlot> keySlots_;  // sized with the first rule
    std::uint32_t keyGeneration_ = 1;
    std::vector<Waiting> game_;
    std::size_t gameLive_ = 0;
    std::vector<Waiting> discovery_;  // a ring of maxDiscovery_ slots from discoveryHead_
    std::size_t discoveryHead_ = 0;
    std::size_t discoveryCount_ = 0;
    std::uint64_t nextArrival_ = 0;
    std::size_t heldEvents_ = 0;  // waiting and taken
    std::size_t heldBytes_ = 0;
    std::size_t takenEvents_ = 0;  // given out by TakeAll, not yet handed back
    std::size_t takenBytes_ = 0;
    std::uint64_t dropped_ = 0;
    std::uint64_t evictedPings_ = 0;
    std::uint64_t superseded_ = 0;
    std::vector<UDPEvent> spare_;
};
