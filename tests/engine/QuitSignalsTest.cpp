// Quit signals: the catcher records them and wakes a waiter, the main loop turns one into the
// program's normal quit, a second one ends the process at once, and the deadline ends a
// process whose quit stalls.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <vector>

#include "Application.h"
#include "Journal.h"
#include "Platform.h"
#include "QuitDeadline.h"
#include "QuitSignals.h"
#include "Runner.h"
#include "Time.h"
#include "World.h"
#include "log/Log.h"

namespace {

using engine::QuitSignals;
using Entries = std::vector<std::string>;

bool Readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

// Puts a signal's handler back as it was when the test began.
class KeptHandler {
  public:
    explicit KeptHandler(int signalNumber) : signal_(signalNumber) {
        sigaction(signal_, nullptr, &before_);
    }
    ~KeptHandler() { sigaction(signal_, &before_, nullptr); }
    KeptHandler(const KeptHandler&) = delete;
    KeptHandler& operator=(const KeptHandler&) = delete;

    void Set(void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signal_, &action, nullptr);
    }

  private:
    int signal_;
    struct sigaction before_ {};
};

std::atomic<int> gOwnHandlerCalls{0};
void OwnHandler(int) {
    ++gOwnHandlerCalls;
}

// A frame that stalls far past any grace, as a main thread stuck under a flood would; should
// the process outlive it, it exits 0, which the death tests do not expect.
[[noreturn]] void StallThenExit() {
    std::promise<void> never;
    never.get_future().wait_for(std::chrono::seconds(5));
    std::exit(0);
}

TEST(QuitSignals, EachQuitSignalIsRecordedAndWakesTheDescriptor) {
    const struct {
        int signalNumber;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuitSignals signals;
        EXPECT_TRUE(signals.catches(c.signalNumber));
        EXPECT_EQ(signals.received(), 0);
        EXPECT_FALSE(Readable(signals.wakeFd()));
        std::raise(c.signalNumber);
        EXPECT_EQ(signals.received(), c.signalNumber);
        EXPECT_TRUE(Readable(signals.wakeFd()));
        EXPECT_EQ(QuitSignals::Name(c.signalNumber), c.name);
    }
    EXPECT_EQ(QuitSignals::Name(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

TEST(QuitSignals, PutsBackTheHandlersItFoundAndLeavesIgnoredSignalsIgnored) {
    KeptHandler keptInt(SIGINT);
    KeptHandler keptHup(SIGHUP);
    keptInt.Set(OwnHandler);
    keptHup.Set(SIG_IGN);  // as nohup leaves it
    gOwnHandlerCalls = 0;
    {
        const QuitSignals signals;
        EXPECT_TRUE(signals.catches(SIGINT));
        EXPECT_FALSE(signals.catches(SIGHUP));
        std::raise(SIGHUP);
        EXPECT_EQ(signals.received(), 0);
        EXPECT_FALSE(Readable(signals.wakeFd()));
        std::raise(SIGINT);
        EXPECT_EQ(signals.received(), SIGINT);
        EXPECT_EQ(gOwnHandlerCalls, 0);
    }
    std::raise(SIGINT);
    EXPECT_EQ(gOwnHandlerCalls, 1);
    struct sigaction hup {};
    sigaction(SIGHUP, nullptr, &hup);
    EXPECT_EQ(hup.sa_handler, SIG_IGN);
}

TEST(QuitSignals, OnlyOneCatcherAtATimeAndANewOneStartsClear) {
    {
        const QuitSignals first;
        EXPECT_THROW(QuitSignals second, std::logic_error);
        std::raise(SIGTERM);
        EXPECT_EQ(first.received(), SIGTERM);
    }
    const QuitSignals again;
    EXPECT_EQ(again.received(), 0);
}

TEST(QuitSignalsDeathTest, ASecondSignalEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QuitSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}

TEST(QuitDeadlineDeathTest, AProcessStillRunningAfterTheGraceEndsWithTheSignalsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QuitSignals signals;
            const engine::QuitDeadline deadline(signals, std::chrono::milliseconds(50));
            std::raise(SIGTERM);
            StallThenExit();
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "still running 50 ms after SIGTERM");
}

TEST(QuitDeadline, AProgramThatEndsInTimeIsLeftAlone) {
    const QuitSignals signals;
    { const engine::QuitDeadline unsignalled(signals); }  // ends its thread without a signal
    {
        const engine::QuitDeadline deadline(signals, std::chrono::seconds(30));
        std::raise(SIGTERM);
    }  // gone well within its grace: the process goes on
    EXPECT_EQ(signals.received(), SIGTERM);
}

// Its quit step is what a game server's "the host left" would be.
class QuitStep : public engine::Component {
  public:
    explicit QuitStep(enginetest::Journal& journal) : journal_(journal) {}
    void Update() override {
        if (engine::Time::frameCount() == 2) engine::Application::Quit();
    }
    void OnApplicationQuit() override { journal_.Add("quit step"); }

  private:
    enginetest::Journal& journal_;
};

TEST(RunnerQuitSignals, ASignalAsksToQuitAsAClosedWindowDoesAndNamesItself) {
    const engine::LogCapture log;
    const QuitSignals signals;
    enginetest::Journal journal;
    engine::World world;
    world.CreateObject("Host").AddComponent<QuitStep>(journal);
    const auto platform = engine::CreateHeadlessPlatform({.framesPerSecond = 1000});
    engine::Runner runner(world, *platform);
    runner.quitSignals = &signals;
    // As the program's own: a game's quit alone would leave the game; a signal ends it all.
    runner.onQuit = [&] {
        journal.Add("onQuit, signal " + std::to_string(runner.quitSignal()));
        if (runner.quitSignal() == 0) return;
        world.EndAll();
        runner.Stop();
    };
    long long framesEnded = 0;
    const engine::HookToken raiser = world.AddFrameEndHook([&] {
        if (++framesEnded == 4) std::raise(SIGTERM);
        if (framesEnded == 100) runner.Stop();  // the signal went unnoticed
    });

    const long long frames = runner.Run();

    EXPECT_EQ(frames, 5);  // the frame after the signal still runs, then the quit
    EXPECT_EQ(journal.entries, (Entries{"onQuit, signal 0",
                                        "onQuit, signal " + std::to_string(SIGTERM), "quit step"}));
    EXPECT_EQ(log.Count("quitting on SIGTERM"), 1);
}

}  // namespace
