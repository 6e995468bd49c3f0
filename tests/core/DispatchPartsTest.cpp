// The event queue's bound and its recycling of spent events, and the handler table's behaviour
// while a handler registers more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventQueue.h"
#include "HandlerTable.h"
#include "log/Log.h"

namespace {

TEST(EventQueue, DropsWhatComesBeyondItsBoundUntilTheNextFrame) {
    EventQueue queue(/*maxEvents=*/2, /*maxBytes=*/100);
    EXPECT_TRUE(queue.Push(UDPEvent("A"), 10));
    EXPECT_TRUE(queue.Push(UDPEvent("B"), 10));
    EXPECT_FALSE(queue.Push(UDPEvent("C"), 10));  // too many events

    std::vector<UDPEvent> taken;
    queue.TakeAll(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].name, "A");
    EXPECT_EQ(taken[1].name, "B");
    EXPECT_EQ(queue.Size(), 0u);

    EXPECT_TRUE(queue.Push(UDPEvent("D"), 60));
    EXPECT_FALSE(queue.Push(UDPEvent("E"), 60));  // too many bytes
    EXPECT_TRUE(queue.Push(UDPEvent("F"), 40));
    taken.clear();
    queue.TakeAll(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].name, "F");
}

TEST(EventQueue, HandsSpentEventsBackToTheListenerWithTheirStorage) {
    EventQueue queue;
    const std::string longPiece(100, 'p');  // beyond any string's inner buffer
    UDPEvent working;
    working.AssignMessage("MOVE:" + longPiece, {}, {});
    ASSERT_TRUE(queue.PushAndRefill(working, 10));
    EXPECT_TRUE(working.pack.empty()) << "no spent event yet: the listener gets an empty one";

    std::vector<UDPEvent> taken;
    queue.TakeAll(taken);
    ASSERT_EQ(taken.size(), 1u);
    const char* storage = taken[0].pack[1].data();
    queue.Recycle(taken);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(queue.SpareCount(), 1u);

    working.AssignMessage("NEXT", {}, {});
    ASSERT_TRUE(queue.PushAndRefill(working, 10));
    ASSERT_EQ(working.pack.size(), 2u);
    EXPECT_EQ(working.pack[1].data(), storage) << "the spent event came back with its storage";
    EXPECT_EQ(queue.SpareCount(), 0u);
    working.AssignMessage("MOVE:" + std::string(90, 'q'), {}, {});
    EXPECT_EQ(working.pack[1].data(), storage) << "refilling a piece reuses its storage";
}

TEST(EventQueue, KeepsADroppedEventForRefillingAndFreesWhatItWouldHoldForGood) {
    EventQueue queue(/*maxEvents=*/1, /*maxBytes=*/100);
    UDPEvent working("A");
    ASSERT_TRUE(queue.PushAndRefill(working, 10));
    working = UDPEvent("B");
    EXPECT_FALSE(queue.PushAndRefill(working, 10));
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
