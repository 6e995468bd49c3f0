// The event queue's bound and the handler table's behaviour while a handler registers more.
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
