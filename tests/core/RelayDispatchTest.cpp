// How a host relays at the speed of the wire: its server events run while the frame loop
// waits between frames (on the main thread), and a host that falls behind keeps only the
// newest move of each player, never dropping or reordering anything else.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Component.h"
#include "NetTestSupport.h"
#include "Platform.h"
#include "Runner.h"
#include "UDPComponent.h"
#include "World.h"

namespace {

using namespace std::chrono_literals;
using nettest::kLoopback;

// Counts finished frames where another thread can read them.
class FrameCounter : public engine::Component {
  public:
    explicit FrameCounter(std::atomic<long long>& finished) : finished_(finished) {}
    void LateUpdate() override { ++finished_; }

  private:
    std::atomic<long long>& finished_;
};

// A host's endpoint in `world`, its server half open on a port of the system's choice.
UDPComponent& OpenHost(engine::World& world) {
    UDPComponent& udp = world.CreateObject("Network").AddComponent<UDPComponent>();
    udp.networkSettings = nettest::LoopbackSettings();
    udp.serverPort = 0;
    udp.StartServer();
    return udp;
}

TEST(BetweenFrames, AServerDatagramIsHandledOnTheMainThreadBeforeTheNextFrameStarts) {
    engine::World world;
    std::atomic<long long> framesFinished{0};
    UDPComponent& udp = OpenHost(world);
    ASSERT_TRUE(udp.serverRunning);
    udp.gameObject().AddComponent<FrameCounter>(framesFinished);

    // A second a frame: a handler that waited for the next frame would see frame two begin.
    const auto platform = engine::CreateHeadlessPlatform({.framesPerSecond = 1});
    engine::Runner runner(world, *platform);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<long long> handledAfterFrames;
    std::vector<std::thread::id> handledOn;
    udp.On("MOVE", [&](const UDPEvent&) {
        handledAfterFrames.push_back(framesFinished.load());
        handledOn.push_back(std::this_thread::get_id());
        runner.Stop();
    });

    std::thread sender([&] {
        // Sent once the first frame is over, while the loop waits for the second.
        if (!nettest::WaitUntil([&] { return framesFinished.load() >= 1; }, 5s)) return;
        const nettest::Peer peer;
        peer.Send("MOVE:a", static_cast<std::uint16_t>(udp.serverPort));
    });
    // Ends by itself should the datagram never be handled.
    const engine::HookToken bound = world.AddFrameEndHook([&] {
        if (framesFinished.load() >= 4) runner.Stop();
    });
    const long long frames = runner.Run();
    sender.join();

    EXPECT_EQ(frames, 1) << "the loop went on to another frame before the handler ran";
    EXPECT_EQ(handledAfterFrames, (std::vector<long long>{1}));
    ASSERT_EQ(handledOn.size(), 1u);
    EXPECT_EQ(handledOn[0], mainThread);
    udp.CloseServer();
}

TEST(BetweenFrames, DatagramsArriveWholeAndInOrderAcrossFramesAndWaits) {
    engine::World world;
    UDPComponent& udp = OpenHost(world);
    ASSERT_TRUE(udp.serverRunning);

    // Short frames, so that the socket passes between the listener (in frames) and the main
    // thread (in waits) many times while the datagrams come.
    const auto platform = engine::CreateHeadlessPlatform({.framesPerSecond = 200});
    engine::Runner runner(world, *platform);
    constexpr int kDatagrams = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> handled;
    bool allOnMainThread = true;
    udp.On("MOVE", [&](const UDPEvent& event) {
        handled.push_back(std::stoi(event.pack.at(1)));
        allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
        if (handled.size() == kDatagrams) {
            udp.CloseServer();  // between frames, with the listener paused
            runner.Stop();
        }
    });
    std::thread sender([&] {
        const nettest::Peer peer;
        for (int i = 0; i < kDatagrams; ++i) {
            peer.Send("MOVE:" + std::to_string(i), static_cast<std::uint16_t>(udp.serverPort));
            if (i % 10 == 9) std::this_thread::sleep_for(1ms);
        }
    });
    long long frames = 0;
    const engine::HookToken bound = world.AddFrameEndHook([&] {
        if (++frames >= 4000) runner.Stop();  // twenty seconds at the most
    });
    runner.Run();
    sender.join();

    std::vector<int> expected(kDatagrams);
    for (int i = 0; i < kDatagrams; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(handled, expected);
    EXPECT_TRUE(allOnMainThread);
    EXPECT_GT(frames, 10) << "the datagrams should have spanned many frames";
}

const IPEndPoint kPlayerA{kLoopback, 4001};
const IPEndPoint kPlayerB{kLoopback, 4002};

void Receive(UDPComponent& udp, const std::string& text, const IPEndPoint& from) {
    udp.ReceiveAsServer(BytesOf(text), from);
}

TEST(LatestOnlyMoves, AHostThatFellBehindRelaysTheNewestMoveOfEachPlayerAndEverythingElseInOrder) {
    UDPComponent udp;
    udp.KeepLatestOnly("POS_AND_ROT", 1);
    std::vector<std::string> handled;
    const auto record = [&](const UDPEvent& event) {
        std::string text = event.name;
        for (std::size_t i = 1; i < event.pack.size(); ++i) text += ":" + event.pack[i];
        text += event.receivedFrom == kPlayerA ? " from A" : " from B";
        handled.push_back(text);
    };
    for (const char* name : {"JOIN_GAME", "POS_AND_ROT", "HIT", "TURN", "disconnect"})
        udp.On(name, record);

    // The frame loop is stalled: nothing runs until the Update at the end.
    Receive(udp, "JOIN_GAME:a", kPlayerA);
    Receive(udp, "JOIN_GAME:b", kPlayerB);
    constexpr int kRounds = 3000;  // enough superseded copies to be cleared out on the way
    for (int i = 0; i < kRounds; ++i) {
        Receive(udp, "POS_AND_ROT:a:" + std::to_string(i) + ";0;0:0", kPlayerA);
        Receive(udp, "POS_AND_ROT:b:" + std::to_string(i) + ";0;0:0", kPlayerB);
        if (i == 1000) Receive(udp, "HIT:a:b", kPlayerA);
        if (i == 2000) Receive(udp, "TURN:b", kPlayerB);
        // Another sender naming a's id never replaces a's own move.
        if (i == 2500) Receive(udp, "POS_AND_ROT:a:forged;0;0:0", kPlayerB);
    }
    // A move without its key is kept as it is.
    Receive(udp, "POS_AND_ROT", kPlayerA);
    Receive(udp, "disconnect:a:false", kPlayerA);
    udp.Update();

    const std::string last = std::to_string(kRounds - 1);
    EXPECT_EQ(handled, (std::vector<std::string>{
                           "JOIN_GAME:a from A",
                           "JOIN_GAME:b from B",
                           "HIT:a:b from A",
                           "TURN:b from B",
                           "POS_AND_ROT:a:forged;0;0:0 from B",
                           "POS_AND_ROT:a:" + last + ";0;0:0 from A",
                           "POS_AND_ROT:b:" + last + ";0;0:0 from B",
                           "POS_AND_ROT from A",
                           "disconnect:a:false from A",
                       }));
    EXPECT_EQ(udp.SupersededMoveCount(), 2u * (kRounds - 1));
    EXPECT_EQ(udp.PendingEventCount(), 0u);

    // Once dispatched, the same keys start afresh: nothing replaces what already ran.
    handled.clear();
    Receive(udp, "POS_AND_ROT:a:1;0;0:0", kPlayerA);
    udp.Update();
    Receive(udp, "POS_AND_ROT:a:2;0;0:0", kPlayerA);
    udp.Update();
    EXPECT_EQ(handled, (std::vector<std::string>{"POS_AND_ROT:a:1;0;0:0 from A",
                                                 "POS_AND_ROT:a:2;0;0:0 from A"}));
}

}  // namespace
