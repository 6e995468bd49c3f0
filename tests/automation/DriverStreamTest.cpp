// A scenario that arrives line by line on a pipe, as a harness or a bot sends it: each step runs
// once its line is there and the steps before it are done, and the input's end ends the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "DriverFixture.h"
#include "automation/ScenarioLineReader.h"

namespace engine::testing {
namespace {

// Both ends of a pipe, closed when it goes; the test writes, the driver reads.
class Pipe {
  public:
    Pipe() {
        int fds[2] = {-1, -1};
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        readEnd_ = fds[0];
        writeEnd_ = fds[1];
    }
    ~Pipe() {
        CloseWriteEnd();
        if (readEnd_ >= 0) close(readEnd_);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return readEnd_; }
    void Write(std::string_view text) const {
        ASSERT_EQ(write(writeEnd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriteEnd() {
        if (writeEnd_ >= 0) close(writeEnd_);
        writeEnd_ = -1;
    }

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

using DriverStream = DriverFixture;

TEST_F(DriverStream, EachStepRunsOnlyOnceItsLineHasArrivedAndTheStepsBeforeAreDone) {
    Pipe input;
    Follow(input.readEnd());
    EXPECT_EQ(RunFrames(30), 30);  // nothing to do yet, and nothing ends the run
    EXPECT_EQ(clicks, 0);

    input.Write("click bt");  // half a line waits for its end
    RunFrames(10);
    EXPECT_EQ(clicks, 0);
    input.Write("nGo\n");
    RunFrames(10);
    EXPECT_EQ(clicks, 1);

    // The harness's next turn: the click is there at once, but runs only after the wait.
    input.Write("wait-value bot.turn = mine timeout 5\nclick btnGo\n");
    RunFrames(60);
    EXPECT_EQ(clicks, 1);
    Probe::Set("bot.turn", "mine");
    RunFrames(10);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(stops, 0);

    input.CloseWriteEnd();  // the end of the input: as a quit step
    RunFrames(10);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    EXPECT_EQ(log.Count("[SCENARIO] running stdin (steps as they arrive)"), 1);
    EXPECT_EQ(log.CountContaining("[SCENARIO] passed stdin (3 steps in "), 1);
}

struct StreamEnding {
    const char* what;
    std::string input;
    bool closed;          // the input ends after it
    bool stopsByItself;   // the run ends before the frames run out
    const char* failure;  // empty: passed
};

TEST(DriverStreamEndings, EndsAsAFileWouldWithTheLineInTheMessage) {
    const std::string overlong =
        "log " + std::string(ScenarioLineReader::kMaxLineBytes, 'x');  // and no end yet
    const StreamEnding cases[] = {
        {"the end waits for the steps before it", "click btnGo\nwait-text txtStatus clicked\n",
         true, true, ""},
        {"a last line without its end still runs", "log tail", true, true, ""},
        {"an empty input", "", true, true, ""},
        {"a bad line, after the good ones ran", "log one\n\nfrobnicate now\nlog never\n", false,
         true, "[SCENARIO] FAILED at stdin:3: unknown step 'frobnicate'"},
        {"an open quote", "log one\nlog \"two\n", false, true,
         "[SCENARIO] FAILED at stdin:2: the quote opened at column 5 is not closed"},
        {"an overlong line is refused before its end", "log one\n" + overlong, false, true,
         "[SCENARIO] FAILED at stdin:2: the line is longer than 4096 bytes"},
        {"a wait's own timeout", "wait-text txtStatus done timeout 0.5\n", true, true,
         "[SCENARIO] FAILED at stdin:1 (wait-text txtStatus done timeout 0.5): timed out after "
         "0.5 s waiting for the text of txtStatus = \"done\"; seen \"idle\""},
        {"default-timeout holds for later lines", "default-timeout 0.2\n\nexpect-quit\n", false,
         true,
         "[SCENARIO] FAILED at stdin:3 (expect-quit): timed out after 0.2 s waiting for the game "
         "to quit"},
        {"scenario-timeout bounds the wait for lines", "scenario-timeout 0.5\nlog one\n", false,
         true,
         "[SCENARIO] FAILED at stdin: the scenario took longer than its 0.5 s (scenario-timeout); "
         "waiting for its next line"},
        {"the program ending while lines may still come", "log one\n", false, false,
         "[SCENARIO] FAILED at stdin: the program ended before the scenario did; waiting for "
         "its next line"},
    };
    for (const StreamEnding& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreen screen;
        Pipe input;
        screen.Follow(input.readEnd());
        input.Write(c.input);
        if (c.closed) input.CloseWriteEnd();
        screen.RunFrames(90);
        EXPECT_EQ(screen.stops, c.stopsByItself ? 1 : 0);
        EXPECT_EQ(screen.driver->exitCode(), c.failure[0] ? 1 : 0);
        EXPECT_EQ(screen.driver->failure(), c.failure);
        EXPECT_EQ(screen.log.Count("[SCENARIO] never"), 0);
    }
}

}  // namespace
}  // namespace engine::testing
