// Copies of one-off messages: how many go and when by the caller's clock, which ones a
// receiver takes as copies, and an endpoint that stops its copies when its half closes.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "RepeatedSends.h"
#include "UDPComponent.h"
#include "UDPEvent.h"
#include "Wire.h"
#include "World.h"
#include "log/Log.h"

namespace {

using Half = RepeatedSends::Half;
constexpr double kStep = RepeatedSends::kSpacingSeconds;

TEST(RepeatedSends, SendsEveryCopySpacedByTheClockAndStopsWithItsHalf) {
    RepeatedSends repeats;
    std::vector<double> client, server;
    double now = 10.0;
    repeats.Start(
        Half::Client, [&] { client.push_back(now); }, now);
    repeats.Start(
        Half::Server, [&] { server.push_back(now); }, now, 2 * kStep);
    EXPECT_EQ(client, std::vector<double>{10.0}) << "the first copy goes at once";
    EXPECT_TRUE(server.empty()) << "a delayed send waits for its time";
    // Frames shorter than the spacing never send two copies of one message close together.
    for (int frame = 1; frame <= 40; ++frame) {
        now = 10.0 + frame * kStep / 2.0;
        repeats.SendDue(now);
    }
    ASSERT_EQ(client.size(), static_cast<std::size_t>(RepeatedSends::kCopies));
    ASSERT_EQ(server.size(), static_cast<std::size_t>(RepeatedSends::kCopies));
    EXPECT_DOUBLE_EQ(server.front(), 10.0 + 2 * kStep);
    for (const std::vector<double>* sent : {&client, &server})
        for (std::size_t i = 1; i < sent->size(); ++i)
            EXPECT_GE((*sent)[i] - (*sent)[i - 1], kStep - 1e-9);
    EXPECT_EQ(repeats.PendingCount(), 0u);

    // Closing one half forgets its copies, never the other half's.
    int clientSends = 0, serverSends = 0;
    repeats.Start(
        Half::Client, [&] { ++clientSends; }, now);
    repeats.Start(
        Half::Server, [&] { ++serverSends; }, now);
    repeats.Cancel(Half::Client);
    for (int frame = 1; frame <= 10; ++frame) repeats.SendDue(now + frame * kStep);
    EXPECT_EQ(clientSends, 1);
    EXPECT_EQ(serverSends, RepeatedSends::kCopies);

    // An endpoint about to close sends what is left of a half at once.
    serverSends = 0;
    repeats.Start(
        Half::Server, [&] { ++serverSends; }, now);
    repeats.Flush(Half::Server);
    EXPECT_EQ(serverSends, RepeatedSends::kCopies);
    EXPECT_EQ(repeats.PendingCount(), 0u);
}

TEST(CopyFilter, TakesTheSameTextFromTheSameSenderWithinTheWindowAsACopy) {
    const IPEndPoint a{0x7F000001u, 3001}, b{0x7F000002u, 3001};
    struct Case {
        const char* what;
        const char* text;
        IPEndPoint from;
        double at;
        bool copy;
    };
    const double window = CopyFilter::kWindowSeconds;
    CopyFilter filter;
    for (const Case& c : {
             Case{"first", "CHANGE_TURN:p1", a, 0.0, false},
             Case{"copy", "CHANGE_TURN:p1", a, 0.15, true},
             Case{"other sender", "CHANGE_TURN:p1", b, 0.2, false},
             Case{"other text", "CHANGE_TURN:p2", a, 0.2, false},
             Case{"late copy", "CHANGE_TURN:p1", a, 0.15 + window / 2, true},
             Case{"genuine repeat", "CHANGE_TURN:p1", a, 4.0, false},
             Case{"its copy", "CHANGE_TURN:p1", a, 4.05, true},
         }) {
        SCOPED_TRACE(c.what);
        UDPEvent event;
        event.AssignMessage(c.text, IPEndPoint{}, c.from);
        EXPECT_EQ(filter.IsCopy(event, c.at), c.copy);
    }
}

TEST(RepeatedSendsEndpoint, CopiesGoAtLaterFramesUntilTheServerHalfCloses) {
    engine::Log::SetQuiet(true);
    engine::World world;
    world.BeginBuild();
    UDPComponent& udp = world.CreateObject("Network").AddComponent<UDPComponent>();
    udp.serverPort = 0;
    world.EndBuild();
    udp.StartServer();
    ASSERT_TRUE(udp.serverRunning);
    testsupport::Wire wire;
    auto received = [&wire] {
        int count = 0;
        while (wire.Next(std::chrono::milliseconds(100))) ++count;
        return count;
    };

    udp.EmitToClientRepeated("START_GAME:go", wire.Device(1));
    EXPECT_EQ(received(), 1);
    world.Frame(static_cast<float>(kStep) / 2.0f);
    EXPECT_EQ(received(), 0) << "the next copy waits for its spacing on the world's clock";
    for (int frame = 0; frame < 2 * RepeatedSends::kCopies; ++frame)
        world.Frame(static_cast<float>(kStep));
    EXPECT_EQ(received(), RepeatedSends::kCopies - 1);

    udp.EmitToClientRepeated("GAME_OVER:solid", wire.Device(1));
    EXPECT_EQ(received(), 1);
    udp.CloseServer();
    EXPECT_EQ(udp.PendingRepeatCount(), 0u);
    for (int frame = 0; frame < 2 * RepeatedSends::kCopies; ++frame)
        world.Frame(static_cast<float>(kStep));
    EXPECT_EQ(received(), 0);
    engine::Log::SetQuiet(false);
}

}  // namespace
