// The event queue's bounds, its lanes and its recycling of spent events, and the handler table's
// behaviour while a handler registers more.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EventQueue.h"
#include "HandlerTable.h"
#include "log/Log.h"

namespace {

UDPEvent Message(std::string_view text) {
    UDPEvent event;
    event.AssignMessage(text, {}, {});
    return event;
}

std::vector<std::string> NamesOf(const std::vector<UDPEvent>& events) {
    std::vector<std::string> names;
    for (const UDPEvent& event : events) names.push_back(event.name);
    return names;
}

TEST(EventQueue, HoldsNoMoreEventsThanItsBoundUntilTheDispatcherHandsThemBack) {
    EventQueue queue(/*maxEvents=*/2);
    EXPECT_TRUE(queue.Push(Message("A")));
    EXPECT_TRUE(queue.Push(Message("B")));
    EXPECT_FALSE(queue.Push(Message("C")));

    std::vector<UDPEvent> taken;
    queue.TakeAll(taken);
    EXPECT_EQ(NamesOf(taken), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(queue.Size(), 0u);
    // Taken events that a busy frame has not run yet still count.
    EXPECT_FALSE(queue.Push(Message("D")));
    queue.Recycle(taken);
    EXPECT_TRUE(queue.Push(Message("E")));
    EXPECT_EQ(queue.DroppedCount(), 2u);
}

TEST(EventQueue, CountsTheMemoryOfEveryPieceAgainstItsBound) {
    // A datagram of colons is small on the wire but costs a text per piece.
    const std::string colons(200, ':');
    const std::size_t cost = EventQueue::MemoryOf(Message(colons));
    EXPECT_GE(cost, 200 * sizeof(std::string)) << "the pieces count, not only the text";

    EventQueue queue(/*maxEvents=*/100, /*maxBytes=*/3 * cost);
    int accepted = 0;
    while (queue.Push(Message(colons))) ++accepted;
    EXPECT_EQ(accepted, 3);
    EXPECT_LE(queue.HeldBytes(), 3 * cost);
}

TEST(EventQueue, OldestPingsGoFirstAndGameMessagesNeverMakeWay) {
    using Lane = EventQueue::Lane;
    EventQueue queue(/*maxEvents=*/4, EventQueue::kDefaultMaxBytes, /*maxDiscoveryEvents=*/2);
    ASSERT_TRUE(queue.Push(Message("PING:1"), Lane::Discovery));
    ASSERT_TRUE(queue.Push(Message("MOVE:1"), Lane::Game));
    ASSERT_TRUE(queue.Push(Message("PING:2"), Lane::Discovery));
    // The discovery lane is full: a newer PING pushes out the oldest.
    ASSERT_TRUE(queue.Push(Message("PING:3"), Lane::Discovery));
    ASSERT_TRUE(queue.Push(Message("MOVE:2"), Lane::Game));
    // The queue is full: a game message takes the oldest PING's place...
    ASSERT_TRUE(queue.Push(Message("MOVE:3"), Lane::Game));
    ASSERT_TRUE(queue.Push(Message("MOVE:4"), Lane::Game));
    // ...and with no PING left, a newer message is dropped rather than an older one.
    EXPECT_FALSE(queue.Push(Message("MOVE:5"), Lane::Game));
    EXPECT_FALSE(queue.Push(Message("PING:4"), Lane::Discovery));
    EXPECT_EQ(queue.EvictedPingCount(), 3u);
    EXPECT_EQ(queue.DroppedCount(), 2u);

    std::vector<UDPEvent> taken;
    queue.TakeAll(taken);
    std::vector<std::string> texts;
    for (const UDPEvent& event : taken) texts.push_back(event.pack[0] + ":" + event.pack[1]);
    EXPECT_EQ(texts, (std::vector<std::string>{"MOVE:1", "MOVE:2", "MOVE:3", "MOVE:4"}));
}

TEST(EventQueue, DispatchesBothLanesInArrivalOrder) {
    using Lane = EventQueue::Lane;
    EventQueue queue;
    const std::vector<std::pair<std::string, Lane>> arrivals = {
        {"A", Lane::Game}, {"PING", Lane::Discovery},  {"B", Lane::Game},
        {"C", Lane::Game}, {"PING2", Lane::Discovery}, {"PING3", Lane::Discovery},
        {"D", Lane::Game}};
    for (int round = 0; round < 2; ++round) {  // the second round runs on recycled storage
        for (const auto& [name, lane] : arrivals) ASSERT_TRUE(queue.Push(Message(name), lane));
        std::vector<UDPEvent> taken;
        queue.TakeAll(taken);
        EXPECT_EQ(NamesOf(taken),
                  (std::vector<std::string>{"A", "PING", "B", "C", "PING2", "PING3", "D"}));
        queue.Recycle(taken);
    }
}

TEST(EventQueue, HandsSpentEventsBackToTheListenerWithTheirStorage) {
    EventQueue queue;
    const std::string longPiece(100, 'p');  // beyond any string's inner buffer
    UDPEvent working;
    working.AssignMessage("MOVE:" + longPiece, {}, {});
    ASSERT_TRUE(queue.PushAndRefill(working));
    EXPECT_TRUE(working.pack.empty()) << "no spent event yet: the listener gets an empty one";

    std::vector<UDPEvent> taken;
    queue.TakeAll(taken);
    ASSERT_EQ(taken.size(), 1u);
    const char* storage = taken[0].pack[1].data();
    queue.Recycle(taken);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(queue.SpareCount(), 1u);

    working.AssignMessage("NEXT", {}, {});
    ASSERT_TRUE(queue.PushAndRefill(working));
    ASSERT_EQ(working.pack.size(), 2u);
    EXPECT_EQ(working.pack[1].data(), storage) << "the spent event came back with its storage";
    EXPECT_EQ(queue.SpareCount(), 0u);
    working.AssignMessage("MOVE:" + std::string(90, 'q'), {}, {});
    EXPECT_EQ(working.pack[1].data(), storage) << "refilling a piece reuses its storage";
}

TEST(EventQueue, KeepsADroppedEventForRefillingAndFreesWhatItWouldHoldForGood) {
    EventQueue queue(/*maxEvents=*/1);
    UDPEvent working("A");
    ASSERT_TRUE(queue.PushAndRefill(working));
    working = UDPEvent("B");
    EXPECT_FALSE(queue.PushAndRefill(working));
    EXPECT_EQ(working.name, "B") << "a dropped event stays with the listener";

    // A large event and the events beyond the spare bound are freed, not kept.
    std::vector<UDPEvent> spent(EventQueue::kMaxSpareEvents + 10);
    spent[0].pack.assign(1, std::string(EventQueue::kMaxSpareEventBytes, 'x'));
    queue.Recycle(spent);
    EXPECT_EQ(queue.SpareCount(), EventQueue::kMaxSpareEvents);
}

TEST(HandlerTable, HandlersRegisteredWhileDispatchingCountFromTheNextEvent) {
    engine::LogCapture log;
    HandlerTable table;
    std::vector<std::string> ran;
    table.On("A", [&](const UDPEvent&) {
        ran.push_back("first");
        // Enough registrations to make the storage grow while this handler runs.
        for (int i = 0; i < 64; ++i) {
            table.On("A", [&](const UDPEvent&) { ran.push_back("added"); });
            table.On("NEW" + std::to_string(i), [](const UDPEvent&) {});
        }
    });

    table.Dispatch(UDPEvent("A"));
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(table.HandlerCount("A"), 65u);

    ran.clear();
    table.Dispatch(UDPEvent("A"));
    EXPECT_EQ(ran.size(), 65u);
    EXPECT_EQ(ran.front(), "first");
    EXPECT_EQ(table.HandlerCount("A"), 129u);
}

}  // namespace
