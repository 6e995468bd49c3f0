// The discovery pattern every game client shares: one PING per interval while no server is
// known, whatever the frame rate; a PONG ends the search; forgetting the server restarts it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Discovery.h"
#include "FrameLoop.h"
#include "Time.h"
#include "UDPEvent.h"
#include "WireMessage.h"
#include "World.h"
#include "log/Log.h"

namespace {

using testsupport::RunFor;

// Events as the client half makes them: no anyIP, the sender in receivedFrom.
UDPEvent FromPeer(std::string_view text, const IPEndPoint& from) {
    UDPEvent event;
    event.AssignMessage(text, IPEndPoint{}, from);
    return event;
}

const IPEndPoint kServer{0x0A000001u, 3310};  // 10.0.0.1
const IPEndPoint kOtherServer{0x0A000002u, 3310};

// A manager as the games write one: it owns the two fields and the helper.
class SearchingManager : public engine::Component {
  public:
    // The helper works on this object's own two flags, so a change made by either side is seen by
    // the other. Its ping callback sends nothing; it records the game time of each ping for the
    // tests to measure.
    explicit SearchingManager(float interval)
        : discovery(
              serverFound, waitingSearch, interval,
              [this] { pingTimes.push_back(engine::Time::time()); }, "cubes", "[Searching] ") {}

    void Update() override { discovery.Tick(*this); }

    bool serverFound = false;
    bool waitingSearch = false;
    std::vector<double> pingTimes;
    // Declared after the flags and the list it works with, so they exist before it is built and
    // are destroyed after it.
    Discovery discovery;
};

// Both values are in seconds: the time between pings and the length of one frame.
struct RateCase {
    float interval;
    float frame;
};

class DiscoveryRateTest : public ::testing::TestWithParam<RateCase> {};

// Runs twelve seconds of game time at a fixed frame length, then checks each gap between pings and
// the total against bounds worked out from the interval and the frame.
TEST_P(DiscoveryRateTest, OnePingPerIntervalWhateverTheFrameRate) {
    const auto [interval, frame] = GetParam();
    engine::World world;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(interval);
    constexpr float kSeconds = 12.0f;
    RunFor(world, kSeconds, frame);

    const std::vector<double>& pings = manager.pingTimes;
    ASSERT_FALSE(pings.empty());
    EXPECT_LT(pings.front(), frame * 1.5);  // the first frame already pings
    // Each step waits its interval, and the next starts at the frame after.
    for (size_t i = 1; i < pings.size(); ++i) {
        // A wait can end only on a frame, and the next step starts a frame later, so a gap may
        // exceed the interval by up to two frames. With an interval of 1 and frames of 0.25, it
        // lies between 1 and 1.5 seconds; 1e-3 absorbs rounding.
        const double gap = pings[i] - pings[i - 1];
        EXPECT_GE(gap, interval - 1e-3) << "ping " << i;
        EXPECT_LE(gap, interval + 2.0 * frame + 1e-3) << "ping " << i;
    }
    // The longest allowed gap gives the fewest pings and the bare interval the most, plus one for
    // the ping at the start. For interval 1 and frame 0.25 that is 12 / 1.5 = 8 up to 12 + 1 = 13.
    EXPECT_GE(pings.size(), static_cast<size_t>(kSeconds / (interval + 2.0f * frame)));
    EXPECT_LE(pings.size(), static_cast<size_t>(kSeconds / interval) + 1);
    EXPECT_EQ(manager.discovery.pingsSent(), static_cast<int>(pings.size()));
}

INSTANTIATE_TEST_SUITE_P(Intervals, DiscoveryRateTest,
                         ::testing::Values(RateCase{1.0f, 1.0f / 120.0f},
                                           RateCase{1.0f, 1.0f / 30.0f},
                                           RateCase{1.0f, 0.25f},  // slower than a ping
                                           RateCase{3.0f, 1.0f / 60.0f}));

TEST(DiscoveryTest, PongStopsTheSearchAndRestartResumesItNextFrame) {
    engine::World world;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(1.0f);
    RunFor(world, 2.5f);
    const size_t beforePong = manager.pingTimes.size();
    // Pings fall at about 0, 1 and 2 seconds, which makes three in 2.5 seconds.
    ASSERT_EQ(beforePong, 3u);

    ASSERT_TRUE(manager.discovery.OnPong(FromPeer("PONG:pong!!!:cubes", kServer)));
    EXPECT_TRUE(manager.serverFound);
    // Long enough for several more pings had the search gone on, and for the step under way at the
    // PONG to finish its wait. After Restart nothing holds back the next Tick, so one frame is
    // enough.
    RunFor(world, 5.0f);
    EXPECT_EQ(manager.pingTimes.size(), beforePong);

    manager.discovery.Restart();
    EXPECT_FALSE(manager.serverFound);
    world.Frame(testsupport::kFrame);
    EXPECT_EQ(manager.pingTimes.size(), beforePong + 1);
}

// Tick must obey the manager's flags even when the helper did not set them: either one being true
// holds back the ping.
TEST(DiscoveryTest, FieldsSetByTheManagerItselfAreHonoured) {
    engine::World world;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(1.0f);
    manager.serverFound = true;  // as a PONG handler of the manager does
    RunFor(world, 2.0f);
    EXPECT_TRUE(manager.pingTimes.empty());

    manager.serverFound = false;
    // No step is really waiting here, so nothing clears the flag and the search stays blocked for
    // the whole run.
    manager.waitingSearch = true;  // a step already under way elsewhere
    RunFor(world, 2.0f);
    EXPECT_TRUE(manager.pingTimes.empty());
}

TEST(DiscoveryTest, AfterWaitRunsOncePerStepWithTheSearchFlagClear) {
    engine::World world;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(3.0f);
    std::vector<double> joinAttempts;
    // Checked inside the callback because a later Tick may set the flag again before the test
    // could look.
    manager.discovery.afterWait = [&] {
        EXPECT_FALSE(manager.waitingSearch);
        if (!manager.serverFound) joinAttempts.push_back(engine::Time::time());
    };
    RunFor(world, 2.9f);
    EXPECT_TRUE(joinAttempts.empty());
    // Brings the total to 3.1 seconds, just past the 3 second interval, so exactly one step has
    // ended.
    RunFor(world, 0.2f);
    ASSERT_EQ(joinAttempts.size(), 1u);
    EXPECT_NEAR(joinAttempts[0], 3.0, 0.05);
}

TEST(DiscoveryTest, StartStepWhileOneIsUnderWayStartsNothing) {
    engine::World world;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(1.0f);
    // A known server stops Tick from starting steps but not a direct StartStep, so every ping
    // counted here comes from the test's own calls.
    manager.serverFound = true;  // no Tick-driven steps
    for (int i = 0; i < 5; ++i) manager.discovery.StartStep(manager);
    // The first call pings at once, without a frame, and the other four find its step still
    // waiting. After 1.1 seconds that wait is over and a new call pings again.
    EXPECT_EQ(manager.pingTimes.size(), 1u);
    RunFor(world, 1.1f);
    manager.discovery.StartStep(manager);
    EXPECT_EQ(manager.pingTimes.size(), 2u);
}

TEST(DiscoveryTest, StepEndsWithItsManager) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Manager");
    auto& manager = object.AddComponent<SearchingManager>(1.0f);
    // Lives in the test rather than in the manager, so it can still be read once the object is
    // destroyed.
    bool afterWaitRan = false;
    manager.discovery.afterWait = [&] { afterWaitRan = true; };
    world.Frame(testsupport::kFrame);
    ASSERT_EQ(manager.pingTimes.size(), 1u);
    world.Destroy(object);
    RunFor(world, 2.0f);  // the waiting step must not resume into freed memory
    EXPECT_FALSE(afterWaitRan);
}

TEST(DiscoveryTest, OnlyThisGamesServerIsFoundAndOnlyItsMessagesCount) {
    engine::World world;
    engine::LogCapture log;
    auto& manager = world.CreateObject("Manager").AddComponent<SearchingManager>(1.0f);
    // The 1 is the number of fields needed after the name: \"SPAWN_PLAYER:abc\" has one, while a
    // bare \"SPAWN_PLAYER\" has none and is refused.
    constexpr MessageKind kSpawn{"SPAWN_PLAYER", 1};
    Discovery& discovery = manager.discovery;

    struct PongCase {
        const char* text;
        IPEndPoint from;
        bool found;
    };
    // The order matters, as all three go to the same search: the second names the server, so the
    // third is accepted without replacing it.
    const PongCase pongs[] = {
        {"PONG:pong!!!:tictac", kOtherServer, false},  // another game's server
        {"PONG:pong!!!:cubes", kServer, true},         // this game's: it names the server
        {"PONG:pong!!!", kOtherServer, true},          // untagged still counts...
    };
    for (const PongCase& c : pongs) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(discovery.OnPong(FromPeer(c.text, c.from)), c.found);
    }
    EXPECT_EQ(discovery.server(), kServer) << "...but the first answer of a search names it";
    EXPECT_EQ(log.CountContaining("another game"), 1);

    struct AcceptCase {
        const char* text;
        IPEndPoint from;
        bool accepted;
    };
    const AcceptCase messages[] = {
        {"SPAWN_PLAYER:abc", kServer, true},
        {"SPAWN_PLAYER:abc", kOtherServer, false},  // a stranger's message changes nothing
        {"SPAWN_PLAYER", kServer, false},           // too few fields
    };
    for (const AcceptCase& c : messages) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(discovery.Accept(FromPeer(c.text, c.from), kSpawn), c.accepted);
    }

    discovery.Restart();
    // The same message from the same address was accepted above; only the Restart in between makes
    // it refused.
    EXPECT_FALSE(discovery.Accept(FromPeer("SPAWN_PLAYER:abc", kServer), kSpawn))
        << "a forgotten server is a stranger until a new search finds it";
}

}  // namespace
