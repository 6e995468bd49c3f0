// The run as a whole: how it ends, what it tells the program, and the steps that only report.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DriverFixture.h"

namespace engine::testing {
namespace {

using DriverRun = DriverFixture;

// Installs the driver without Start because the stop callback also has to look at the world at the
// moment it is called.
TEST_F(DriverRun, APassingRunStopsTheProgramOnceAtTheEndOfItsLastFrame) {
    bool objectsAliveWhenStopped = false;
    std::string error;
    driver = ScenarioDriver::FromText("log one\nlog two", "t.scenario", error);
    ASSERT_TRUE(driver) << error;
    driver->Install(world, *platform, [&] {
        ++stops;
        objectsAliveWhenStopped = world.Find("btnGo") != nullptr;
    });
    RunFrames(5);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(objectsAliveWhenStopped);  // the program, not the driver, ends the objects
    // RunFrames would return at once now that a stop is counted, so the extra frame is run
    // directly. It must not bring a second stop.
    world.Frame(kFrame);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(driver->finished());
    EXPECT_EQ(driver->exitCode(), 0);
    EXPECT_EQ(driver->failure(), "");
    // Steps that wait for nothing take no scenario time, hence 0 s for both.
    EXPECT_EQ(log.Count("[SCENARIO] passed t.scenario (2 steps in 0 s)"), 1);
}

// The text is "idle", so the assertion would fail if it ran; exit code 0 shows that it was
// skipped.
TEST_F(DriverRun, QuitEndsTheRunAsPassedAndSkipsTheRest) {
    Start("quit\nassert-text txtStatus never");
    RunFrames(5);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

TEST_F(DriverRun, ARunThatEndsEarlyFailsAndSaysWhereItStood) {
    Start("log start\nwait 5s");
    // The wait begins in the first frame and five more follow: 5/60 s is the 0.08 s in the
    // message.
    RunFrames(6);  // then the program stops, as with --frames
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(driver->finished());
    // Nothing else tells the driver that the program is over: asking an unfinished run for its
    // exit code settles it as failed. That is why finished() is checked first.
    EXPECT_EQ(driver->exitCode(), 1);
    EXPECT_EQ(driver->exitCode(), 1);
    const std::string expected =
        "[SCENARIO] FAILED at t.scenario:2 (wait 5s): the program ended before the scenario "
        "did; waiting 5 s, of which 0.08 s had passed";
    EXPECT_EQ(driver->failure(), expected);
    EXPECT_EQ(log.Count(expected), 1);  // said once, however often asked
}

TEST_F(DriverRun, TheScenarioTimeoutBoundsTheWholeRun) {
    Start("scenario-timeout 0.5\nwait-text txtStatus ready timeout 5");
    const int frames = RunFrames(200);
    // Half a second is 30 frames, and the bound leaves a little room. The step's own 5 s would
    // last 300 frames, beyond the cap of 200.
    EXPECT_LE(frames, 33);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:2 (wait-text txtStatus ready timeout 5): the "
              "scenario took longer than its 0.5 s (scenario-timeout); waiting for the text of "
              "txtStatus = \"ready\"; seen \"idle\"");
}

TEST_F(DriverRun, TheWorldOutlivingTheDriverIsSafe) {
    Start("wait 10 frames");
    RunFrames(2);
    // The wait is unfinished here, and the world still holds what Install added to it. The frames
    // that follow must not reach into the destroyed driver or call stop.
    driver.reset();
    RunFrames(20);  // the hooks stay in the world, and do nothing now
    EXPECT_EQ(stops, 0);
}

TEST_F(DriverRun, AnInstalledDriverRunsOnce) {
    Start("log once");
    // Start has already installed it. Both callbacks raise the same counter, so a second
    // installation that took effect would show up as a second stop or a second log line.
    driver->Install(world, *platform, [this] { ++stops; });
    RunFrames(5);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(log.Count("[SCENARIO] once"), 1);
}

TEST(ScenarioDriverLoad, NamesTheFileItCannotReadOrParse) {
    std::string error;
    // A failed load returns nothing and gives its reason through error.
    EXPECT_FALSE(ScenarioDriver::Load("no/such/file.scenario", error));
    EXPECT_EQ(error, "cannot read the scenario no/such/file.scenario: No such file or directory");

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "automation_test_bad.scenario";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load reads it.
    std::ofstream(path) << "click btnGo\nwiat 1s\n";
    EXPECT_FALSE(ScenarioDriver::Load(path.string(), error));
    // Loading parses every line, so a misspelt step is reported with its line number before any
    // step runs.
    EXPECT_EQ(error, path.string() + ":2: unknown step 'wiat'");
    std::filesystem::remove(path);
}

// Without "required" a screenshot is optional: the run notes why there is none, goes on and
// passes.
TEST_F(DriverRun, AHeadlessScreenshotIsSkippedUnlessRequired) {
    Start("screenshot shot.png\nlog after");
    RunFrames(5);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    EXPECT_EQ(log.Count("[SCENARIO] screenshot shot.png skipped: this run is headless"), 1);
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

// The word "required" turns the same skip into a failure of that step.
TEST(DriverScreenshot, ARequiredScreenshotFailsHeadless) {
    TestScreen screen;
    screen.Start("screenshot shot.png required\nlog after");
    screen.RunFrames(5);
    EXPECT_EQ(screen.driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (screenshot shot.png required): cannot take the "
              "screenshot shot.png: this run is headless");
}

TEST_F(DriverRun, DumpWritesTheTreeToAFileOrStandardOutput) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "automation_dump.json";
    // No step between the two dumps changes the scene, so the file and standard output must hold
    // the same tree.
    Start("dump " + path.string() + "\ndump");
    RunFrames(5);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    std::ifstream file(path);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_NE(written.str().find("\"name\": \"txtStatus\""), std::string::npos);
    bool onStandardOutput = false;
    // The file ends with one character more than the captured line, its final newline, so that is
    // cut off before comparing.
    for (const LogCapture::Line& line : log.Lines())
        onStandardOutput |= line.level == LogLevel::StdOut &&
                            line.text == written.str().substr(0, written.str().size() - 1);
    EXPECT_TRUE(onStandardOutput);
    std::filesystem::remove(path);
}

TEST_F(DriverRun, ADumpThatCannotBeWrittenFails) {
    // The folder does not exist and is not created; the system's own reason ends the message.
    Start("dump no/such/folder/tree.json");
    RunFrames(5);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (dump no/such/folder/tree.json): cannot write the "
              "scene tree to no/such/folder/tree.json: No such file or directory");
}

}  // namespace
}  // namespace engine::testing
