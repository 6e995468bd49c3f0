// What keeps a flood from stalling a host: the dispatcher's share of a frame, the memory the
// queued events may take, and log lines summed per sender and second. Fake clocks throughout.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DropLog.h"
#include "IPEndPoint.h"
#include "LogSummer.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "log/Log.h"

namespace {

using namespace std::chrono_literals;

const IPEndPoint kStranger{0x7F000009, 3102};  // 127.0.0.9:3102
// Addresses pack the first octet into the high byte, so 0x7F000002 is 127.0.0.2. It differs from
// the stranger's address, so drops from the two are summed apart.
const IPEndPoint kPlayer{0x7F000002, 3000};

// Hands the bytes straight to the server's receive path, so a test controls exactly what is queued
// and when, with no network timing involved.
void Receive(UDPComponent& udp, std::string_view text, const IPEndPoint& from) {
    udp.ReceiveAsServer(BytesOf(text), from);
}

// A steady clock that moves only when the test says so.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    UDPComponent::DispatchClock AsDispatchClock() {
        // The lambda reads `now` through `this`, so later changes to `now` reach the dispatcher.
        // The FakeClock must stay in place while the component uses it.
        return [this] { return now; };
    }
};

TEST(DispatchBudget, AFrameRunsHandlersForItsShareAndLeavesTheRestInOrder) {
    UDPComponent udp;
    FakeClock clock;
    udp.SetDispatchClock(clock.AsDispatchClock());
    udp.dispatchBudget = 4ms;
    std::vector<std::string> ran;
    udp.On("MOVE", [&](const UDPEvent& event) {
        ran.push_back(event.pack.at(1));
        clock.now += 1ms;  // each handler costs a millisecond
    });
    for (int i = 1; i <= 10; ++i) Receive(udp, "MOVE:" + std::to_string(i), kPlayer);

    udp.Update();
    // Four handlers at 1 ms each use up the 4 ms budget, so 5 to 10 stay queued: 10 - 4 = 6
    // pending.
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(udp.PendingEventCount(), 6u);

    Receive(udp, "MOVE:late", kPlayer);  // arrives while older events still wait
    udp.Update();
    // The second frame runs 5 to 8 and the third runs 9 and 10. That leaves 2 ms unspent, yet
    // "late" waits for the next frame, because leftovers are finished before newer events are
    // taken up.
    udp.Update();
    EXPECT_EQ(ran.size(), 10u) << "what was left runs before anything newer";
    EXPECT_EQ(ran.back(), "10");
    udp.Update();
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(udp.PendingEventCount(), 0u);
}

TEST(DispatchBudget, ASlowHandlerStillLetsOneEventRunEachFrame) {
    UDPComponent udp;
    FakeClock clock;
    udp.SetDispatchClock(clock.AsDispatchClock());
    int ran = 0;
    udp.On("SLOW", [&](const UDPEvent&) {
        ++ran;
        // One handler overruns the default budget, so each frame runs exactly one event. Running
        // none would leave the queue stuck for good.
        clock.now += 50ms;
    });
    for (int i = 0; i < 3; ++i) Receive(udp, "SLOW", kPlayer);
    for (int frame = 1; frame <= 3; ++frame) {
        udp.Update();
        EXPECT_EQ(ran, frame);
    }
}

TEST(QueueMemory, LargeDatagramsFillTheBoundNotTheMachine) {
    UDPComponent udp;
    const std::string large = "MOVE:" + std::string(65000, 'x');
    for (int i = 0; i < 1000; ++i) Receive(udp, large, kStranger);  // 65 MB on the wire

    EXPECT_LE(udp.PendingEventBytes(), EventQueue::kDefaultMaxBytes);
    EXPECT_GT(udp.PendingEventCount(), 100u) << "the bound holds what fits, not a handful";
    EXPECT_LT(udp.PendingEventCount(), 1000u);

    int ran = 0;
    udp.On("MOVE", [&](const UDPEvent&) { ++ran; });
    // No fake clock is set here, so an hour's budget keeps real elapsed time from cutting the
    // drain short.
    udp.dispatchBudget = 1h;
    udp.Update();
    udp.Update();  // hands the spent events back
    EXPECT_EQ(udp.PendingEventBytes(), 0u);
    Receive(udp, "MOVE:again", kPlayer);
    EXPECT_EQ(udp.PendingEventCount(), 1u) << "room again once dispatched";
}

class SummedLines : public ::testing::Test {
  protected:
    void SetUp() override {
        LogSummer::Reset();
        // LogSummer's state is static and outlives each test, hence the reset first. The clock
        // reads this fixture's `seconds`, so TearDown must remove it before the fixture is
        // destroyed.
        LogSummer::SetClock([this] { return seconds; });
    }
    void TearDown() override {
        LogSummer::SetClock(nullptr);
        LogSummer::Reset();
    }
    double seconds = 100.0;
    engine::LogCapture log;
};

TEST_F(SummedLines, RepeatedDropsFromOneSenderBecomeOneLineASecond) {
    DropLog drops("[BasicServer] ");
    const std::string field(60000, '9');
    for (int i = 0; i < 4812; ++i) drops.Drop("POS_AND_ROT", kStranger, "not a number: " + field);
    drops.Drop("POS_AND_ROT", kPlayer, "not a number");  // another sender: its own line

    const std::vector<engine::LogCapture::Line> first = log.Lines();
    ASSERT_EQ(first.size(), 11u) << "ten in full, then the player's own";
    EXPECT_LE(first[0].text.size(), 300u) << "a 60 kB field is quoted to 80 characters";
    EXPECT_NE(first[0].text.find("127.0.0.9:3102 dropped: not a number: 999"), std::string::npos);

    // Just over a second, so the one-second window has clearly closed when Flush runs. Of the
    // 4,812 drops ten were written in full, which leaves 4,802 for the sum.
    seconds += 1.01;
    LogSummer::Flush();
    EXPECT_EQ(log.Count("[BasicServer] dropped 4,802 malformed POS_AND_ROT from 127.0.0.9:3102 "
                        "in the last second"),
              1);
    EXPECT_EQ(log.Lines().size(), 12u) << "the player's single drop has nothing to sum";

    // A flood that goes on writes one sum a second, and no line per drop.
    for (int second = 0; second < 3; ++second) {
        for (int i = 0; i < 100; ++i) drops.Drop("POS_AND_ROT", kStranger, "not a number");
        seconds += 1.01;
        LogSummer::Flush();
    }
    // A sum of 100 means that none of a round's drops was written in full: a key still being
    // summed gets no new allowance of ten. The total grows by one line a round, 12 + 3 = 15.
    EXPECT_EQ(log.CountContaining("dropped 100 malformed POS_AND_ROT"), 3);
    EXPECT_EQ(log.Lines().size(), 15u);
    // The counter includes summed drops as well as written ones, 5,113 in all.
    EXPECT_EQ(drops.count(), 4812 + 1 + 300);

    // Quiet for a second: the next drop is written in full again.
    seconds += 2.5;
    LogSummer::Flush();
    // Clearing the capture keeps the stranger's earlier full lines, which hold the same text, out
    // of the count below.
    log.Clear();
    drops.Drop("POS_AND_ROT", kStranger, "not a number", DropKind::Refused);
    EXPECT_EQ(log.CountContaining("POS_AND_ROT from 127.0.0.9:3102 dropped: not a number"), 1);
}

TEST_F(SummedLines, ManyKeysAtOnceWriteAHundredLinesASecondInAll) {
    DropLog drops("[T] ");
    for (std::uint16_t port = 1; port <= 200; ++port) {
        // Three drops stay below the ten a single sender may write in full, so only the limit
        // across all senders can hold 600 drops to 100 lines.
        for (int i = 0; i < 3; ++i) drops.Drop("MOVE", IPEndPoint{0x7F000009, port}, "bad");
    }
    EXPECT_EQ(log.Lines().size(), 100u);
    seconds += 1.01;
    LogSummer::Flush();
    // Every drop is still accounted for: written in full, or in its sender's one sum.
    long long accounted = 0;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        const std::string_view sum = "[T] dropped ";
        if (line.text.starts_with(sum)) {
            // `stoll` stops at the first character that is not a digit, so a grouped "4,802" would
            // read as 4. Sums here stay below 1,000 and carry no comma.
            accounted += std::stoll(line.text.substr(sum.size()));
        } else {
            ++accounted;
        }
    }
    EXPECT_EQ(accounted, 600);
}

TEST_F(SummedLines, ManySendersShareOneSumBeyondTheKeyBound) {
    DropLog drops("[T] ");
    // The bound plus 500 must stay below 65,535, or the 16-bit port would wrap and the loop would
    // never end. Each port is a new key with a single drop.
    for (std::uint16_t port = 1; port <= LogSummer::kMaxKeys + 500; ++port)
        drops.Drop("JOIN_GAME", IPEndPoint{0x7F000009, port}, "refused");
    EXPECT_EQ(log.Lines().size(), 100u);
    seconds += 1.01;
    LogSummer::Flush();
    EXPECT_EQ(log.Count("500 more lines of other kinds in the last second"), 1);
}

TEST(GroupDigits, WritesThousandsWithCommas) {
    // The cases sit on both sides of the first comma, 999 and 1,000, and include a number that
    // needs two.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {4812, "4,812"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(LogSummer::GroupDigits(count), text);
}

}  // namespace
