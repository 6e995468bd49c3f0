// The scenario timeout on the wall clock: a frame that never ends still ends the run, from the
// driver's own watchdog thread, with the failure line and the failure status.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "Component.h"
#include "Platform.h"
#include "World.h"
#include "automation/ScenarioDriver.h"
#include "automation/ScenarioWatchdog.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using WatchClock = ScenarioWatchdog::Clock;

TEST(ScenarioWatchdog, CallsBackOnItsOwnThreadOnceTheDeadlinePasses) {
    std::promise<std::thread::id> calledOn;
    std::future<std::thread::id> called = calledOn.get_future();
    const ScenarioWatchdog watchdog(WatchClock::now() + 10ms,
                                    [&] { calledOn.set_value(std::this_thread::get_id()); });
    ASSERT_EQ(called.wait_for(10s), std::future_status::ready);
    EXPECT_NE(called.get(), std::this_thread::get_id());
}

TEST(ScenarioWatchdog, ADeadlineMovedSoonerWakesItsThread) {
    // A scenario-timeout line read from a stream, long after the watch began.
    std::promise<void> calledBack;
    std::future<void> called = calledBack.get_future();
    ScenarioWatchdog watchdog(WatchClock::now() + 1h, [&] { calledBack.set_value(); });
    watchdog.Reschedule(WatchClock::now() + 10ms);
    EXPECT_EQ(called.wait_for(10s), std::future_status::ready);
}

TEST(ScenarioWatchdog, StoppedBeforeItsDeadlineItNeverCallsBack) {
    bool calledBack = false;
    ScenarioWatchdog watchdog(WatchClock::now() + 1h, [&] { calledBack = true; });
    watchdog.Stop();  // wakes its thread rather than waiting for the hour
    watchdog.Stop();
    EXPECT_FALSE(calledBack);
}

// Blocks the frame's Update, as a main thread stuck under a flood would. Should the process
// outlive the stall, it exits 0, which the death test does not expect.
class StalledUpdate : public Component {
  public:
    void Update() override {
        std::promise<void> never;
        never.get_future().wait_for(10s);
        std::exit(0);
    }
};

void RunFramesThatStall(const char* scenarioText) {
    World world;
    const std::unique_ptr<Platform> platform = CreateHeadlessPlatform({});
    world.CreateObject("Stuck").AddComponent<StalledUpdate>();
    std::string error;
    const auto driver = ScenarioDriver::FromText(scenarioText, "stalled.scenario", error);
    if (!driver) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(0);
    }
    driver->Install(world, *platform, [] {});
    world.Frame(1.0f / 60.0f);
}

TEST(ScenarioWatchdogDeathTest, AFrameThatNeverEndsStillEndsTheRunOnTheWallClock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* scenario;
        const char* line;  // a regular expression
    } cases[] = {
        // Still waiting when the frame stalls: the step it waited at.
        {"scenario-timeout 1\nlog begun\nwait-text txtStatus ready timeout 10",
         "\\[SCENARIO\\] FAILED at stalled.scenario:3 \\(wait-text txtStatus ready timeout "
         "10\\): the scenario took longer than its 1 s \\(scenario-timeout\\) and no frame has "
         "ended for [0-9.]+ s: the program is stuck in a frame and ends here"},
        // Done at the frame's start, but the frame never hands the end to the program.
        {"scenario-timeout 1\nquit",
         "\\[SCENARIO\\] FAILED at stalled.scenario: the run had ended, but the frame it "
         "ended in has not; no frame has ended for [0-9.]+ s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_EXIT(RunFramesThatStall(c.scenario), ::testing::ExitedWithCode(1), c.line);
    }
}

}  // namespace
}  // namespace engine::testing
