// Waits: each ends as soon as its condition holds, or fails at its timeout with a line naming
// the step, what it waited for and what it saw.
#include <gtest/gtest.h>

#include <thread>

#include "Coroutine.h"
#include "DriverFixture.h"
#include "Time.h"

namespace engine::testing {
namespace {

// Sets a text after a delay, as a game reacting to the network would.
class DelayedText : public Component {
  public:
    // Not owned. The test fills in these fields after AddComponent and before the first frame,
    // since Run needs them once the component has started.
    Text* target = nullptr;
    float after = 0.0f;
    std::string text;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        co_await WaitForSeconds{after};
        target->text = text;
    }
};

class QuitAfter : public Component {
  public:
    float seconds = 0.0f;
    void Update() override {
        // Stays true from then on, so it asks to quit in every later frame too, not just once.
        // With seconds left at 0 it asks from the first frame.
        if (Time::time() >= seconds) Application::Quit();
    }
};

// The step is placed on the scenario's second line, and the other text is the whole message after
// the step's name.
struct TimedOutWait {
    const char* step;
    const char* awaitedAndSeen;
};

TEST(DriverWaits, ATimeoutNamesTheStepWhatWasAwaitedAndWhatWasSeen) {
    // Missing names wait out their time like any other condition, because an object or value may
    // still appear. In the log.count row the operator is written together with its number in
    // quotes, and it reads the same as when they stand apart.
    const TimedOutWait cases[] = {
        {"wait-text txtStatus done timeout 0.5",
         "timed out after 0.5 s waiting for the text of txtStatus = \"done\"; seen \"idle\""},
        {"wait-text txtMessage contains hello timeout 0.5",
         "timed out after 0.5 s waiting for the text of txtMessage contains \"hello\"; seen hidden "
         "(its parent Dialog is inactive), with text \"hello\""},
        {"wait-text txtNope != x timeout 0.5",
         "timed out after 0.5 s waiting for the text of txtNope != \"x\"; seen there is no object "
         "named txtNope"},
        {"wait-shown btnOk timeout 0.5",
         "timed out after 0.5 s waiting for btnOk shown; seen hidden: its parent Dialog is "
         "inactive"},
        {"wait-hidden btnGo timeout 0.5",
         "timed out after 0.5 s waiting for btnGo hidden; seen shown"},
        {"wait-value game.turn >= 3 timeout 0.5",
         "timed out after 0.5 s waiting for game.turn >= \"3\"; seen \"2\""},
        {"wait-value game.missing = 1 timeout 0.5",
         "timed out after 0.5 s waiting for game.missing = \"1\"; seen no value named "
         "game.missing is published"},
        {"wait-value log.count:pong \">=1\" timeout 0.5",
         "timed out after 0.5 s waiting for log.count:pong >= \"1\"; seen \"0\""},
        {"expect-quit timeout 0.5", "timed out after 0.5 s waiting for the game to quit"},
    };
    for (const TimedOutWait& c : cases) {
        SCOPED_TRACE(c.step);
        TestScreen screen;
        // Has to follow the screen's construction, which clears all probes.
        Probe::Set("game.turn", "2");
        screen.Start(std::string("wait 3 frames\n") + c.step);
        const int frames = screen.RunFrames(200);
        // It waited its half second after the first step's three frames, and not longer.
        EXPECT_GE(frames, 3 + 30);
        // Half a second is 30 frames at 1/60 s, and the slack of two allows for rounding. A
        // timeout counted from the start of the run would end near frame 30 and miss the lower
        // bound of 33.
        EXPECT_LE(frames, 3 + 32);
        EXPECT_EQ(screen.driver->exitCode(), 1);
        EXPECT_EQ(screen.driver->failure(), std::string("[SCENARIO] FAILED at t.scenario:2 (") +
                                                c.step + "): " + c.awaitedAndSeen);
    }
}

using DriverWait = DriverFixture;

TEST_F(DriverWait, AWaitEndsAsSoonAsItsConditionHolds) {
    DelayedText& later = world.CreateObject("Later").AddComponent<DelayedText>();
    // The fixture's world owns the text and the component alike, so the plain pointer is good for
    // as long as frames run.
    later.target = status;
    later.after = 0.5f;
    later.text = "------- server is running -------";
    Start(
        "wait-text txtStatus \"------- server is running -------\" timeout 2\n"
        "assert-value time < 0.6");
    const int frames = RunFrames(200);
    // The text arrives after about 30 frames, while the wait would allow 120. Stopping by 33 shows
    // that it did not sit out its timeout.
    EXPECT_LE(frames, 33);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

TEST_F(DriverWait, WaitsForSecondsAndFramesInRealTime) {
    Start(
        "wait 0.25s\nassert-value time >= 0.25\nassert-value time < 0.27\nwait 6 frames\n"
        "assert-value frame = 21");
    // Time::time is scaled; the driver's clock is not.
    Time::SetTimeScale(0.0f);
    // With the scale at 0 the game's time stands still, and only the unscaled frame time can end
    // the waits: 15 frames for 0.25 s and 6 more make frame 21.
    RunFrames(100);
    // The scale is shared by the whole process, so it has to be put back for the tests that
    // follow.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

TEST_F(DriverWait, AssertFailsAtOnceWithWhatItSaw) {
    Start("assert-text txtStatus \"ready\"");
    // An assertion looks once and does not wait, so the run is over after a single frame.
    EXPECT_EQ(RunFrames(50), 1);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (assert-text txtStatus \"ready\"): expected the "
              "text of txtStatus = \"ready\"; seen \"idle\"");
}

TEST_F(DriverWait, LogCountsLinesFromAnyThreadButNotTheDriversOwn) {
    // The driver's own log line contains the text it waits for, and must not satisfy it.
    Start(
        "log \"Receive pong\"\nassert-value log.count:Receive\\ pong = 0\n"
        "wait-value log.count:Receive\\ pong >= 2 timeout 1\nassert-value log.count:pong = 2");
    // Runs the driver's own log line and the check for 0 before any other line exists, and leaves
    // the scenario at its wait.
    world.Frame(kFrame);
    std::thread socketThread([] { Log::Info("Receive pong from server"); });
    // Joining first makes sure the thread's line is written before the remaining frames count it.
    socketThread.join();
    // An error line counts like an info line, which brings the count to the 2 that is awaited.
    Log::Error("[ERROR] Receive pong twice");
    RunFrames(100);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

TEST_F(DriverWait, ExpectQuitPassesWhenTheGameQuits) {
    // The quitter goes by time alone and takes no notice of the key. It asks at 0.2 s, about 12
    // frames in, which is why 14 is the limit below.
    world.CreateObject("Quitter").AddComponent<QuitAfter>().seconds = 0.2f;
    Start("hold-key escape\nexpect-quit timeout 1");
    const int frames = RunFrames(100);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    EXPECT_EQ(stops, 1);
    EXPECT_LE(frames, 14);
}

// The request comes at 0.2 s, inside the 0.8 s wait. A later expect-quit does not excuse it: the
// step that was running fails.
TEST_F(DriverWait, AQuitTheScenarioDidNotExpectFailsIt) {
    world.CreateObject("Quitter").AddComponent<QuitAfter>().seconds = 0.2f;
    Start("hold-key escape\nwait 0.8s\nexpect-quit timeout 3");
    RunFrames(100);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:2 (wait 0.8s): the game quit during this step");
}

TEST_F(DriverWait, StepsAfterAnExpectedQuitRunWhenTheProgramGoesOn) {
    // From the launcher, quitting a game returns to the launcher, and the scenario goes on.
    QuitAfter& quitter = world.CreateObject("Quitter").AddComponent<QuitAfter>();
    // The quitter keeps asking after 0.1 s, and RunFrames clears the request after each frame as a
    // program that goes on would. The second expect-quit is therefore met by a later request, not
    // by the first one left over.
    quitter.seconds = 0.1f;
    Start("expect-quit timeout 1\nassert-text txtStatus idle\nexpect-quit timeout 1\nlog done");
    RunFrames(100);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    EXPECT_EQ(log.Count("[SCENARIO] done"), 1);
}

}  // namespace
}  // namespace engine::testing
