#include "automation/ScenarioDriver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <unistd.h>

#include "World.h"
#include "automation/Compare.h"
#include "automation/ScenarioLineReader.h"
#include "automation/ScenarioParser.h"
#include "automation/ScenarioRun.h"
#include "automation/ScenarioValues.h"
#include "automation/ScenarioWatchdog.h"
#include "log/Log.h"

namespace engine {

namespace {

constexpr int kPassedExitCode = 0;
constexpr int kFailedExitCode = 1;
// Past the scenario timeout, how long the watchdog gives the in-frame check, which says more.
constexpr double kWatchdogGraceSeconds = 2.0;

using WatchClock = ScenarioWatchdog::Clock;

WatchClock::time_point WatchdogDeadline(WatchClock::time_point from, double scenarioTimeout) {
    // Bounded, so that a huge (or no) timeout cannot overflow the clock.
    const double seconds = std::min(scenarioTimeout + kWatchdogGraceSeconds, 1.0e7);
    return from +
           std::chrono::duration_cast<WatchClock::duration>(std::chrono::duration<double>(seconds));
}

// A scenario that arrives on a descriptor: its lines, parsed as they come.
struct StreamedSteps {
    explicit StreamedSteps(int fd) : reader(fd) {}

    ScenarioLineReader reader;
    ScenarioLineParser parser;
    std::vector<std::string> lines;  // kept, so that a frame's read reuses its room
    int linesTaken = 0;
    bool done = false;
};

std::string Seconds(double seconds) {
    return FormatNumber(std::round(seconds * 10.0) / 10.0) + " s";
}

}  // namespace

struct ScenarioDriver::Installed {
    Installed(Scenario scenario, World& world, Platform& platform, std::function<void()> stop,
              int inputFd)
        : run(std::move(scenario), world, platform, inputFd >= 0),
          stopProgram(std::move(stop)),
          installedAt(WatchClock::now()),
          watchdog(WatchdogDeadline(installedAt, run.scenario().scenarioTimeout),
                   [this] { EndStalledRun(); }) {
        if (inputFd >= 0) stream.emplace(inputFd);
    }

    // Before the frame's steps: the lines that have arrived become steps this very frame.
    void ReadInput() {
        if (!stream || stream->done || run.finished()) return;
        StreamedSteps& in = *stream;
        in.lines.clear();
        const ScenarioLineReader::Status status = in.reader.Read(in.lines);
        ScenarioLineParser::Parsed parsed;
        std::string error;
        for (const std::string& line : in.lines) {
            ++in.linesTaken;
            if (!in.parser.Parse(line, in.linesTaken, parsed, error)) {
                run.FailInput(in.linesTaken, error);
                in.done = true;
                return;
            }
            const std::lock_guard lock(scenarioMutex);
            if (parsed.step) run.Append(std::move(*parsed.step));
            if (parsed.scenarioTimeout) {
                run.SetScenarioTimeout(*parsed.scenarioTimeout);
                watchdog.Reschedule(WatchdogDeadline(installedAt, *parsed.scenarioTimeout));
            }
        }
        if (status == ScenarioLineReader::Status::Ended) {
            run.EndInput();
            in.done = true;
        } else if (status == ScenarioLineReader::Status::Failed) {
            run.FailInput(in.linesTaken + 1, in.reader.error());
            in.done = true;
        }
    }

    void AfterFrameStart() { Publish(); }

    void AfterFrameEnd() {
        Publish();
        lastFrameEnd = WatchClock::now().time_since_epoch().count();
        StopWhenFinished();
    }

    void StopWhenFinished() {
        if (!run.finished() || stopped) return;
        stopped = true;
        HandOver();
        if (stopProgram) stopProgram();
    }

    // What the watchdog's thread may read of the run.
    void Publish() {
        stepAt = run.currentStep();
        finished = run.finished();
    }

    // The run's end reached the program (or the program ended first): nothing left to watch.
    void HandOver() {
        handedOver = true;
        watchdog.Stop();
    }

    // On the watchdog's thread, while the main thread is stuck in a frame: the run cannot end
    // the program, so this says why and ends the process with the failure's status.
    void EndStalledRun() {
        if (handedOver) return;
        const std::lock_guard lock(scenarioMutex);
        const Scenario& scenario = run.scenario();
        const auto lastEnd = WatchClock::time_point(WatchClock::duration(lastFrameEnd.load()));
        const std::chrono::duration<double> stalled =
            WatchClock::now() - std::max(lastEnd, installedAt);
        const std::string stuck = "no frame has ended for " + Seconds(stalled.count()) +
                                  ": the program is stuck in a frame and ends here";
        const std::size_t at = stepAt;
        if (!finished && at < scenario.steps.size()) {
            Log::Error(ScenarioRun::FailureLine(scenario, scenario.steps[at],
                                                "the scenario took longer than its " +
                                                    Seconds(scenario.scenarioTimeout) +
                                                    " (scenario-timeout) and " + stuck));
        } else if (!finished) {
            Log::Error(ScenarioRun::FailedAt(scenario.source + ", waiting for its next line",
                                             "the scenario took longer than its " +
                                                 Seconds(scenario.scenarioTimeout) +
                                                 " (scenario-timeout) and " + stuck));
        } else {
            Log::Error(ScenarioRun::FailedAt(
                scenario.source, "the run had ended, but the frame it ended in has not; " + stuck));
        }
        std::fflush(nullptr);
        std::_Exit(kFailedExitCode);
    }

    ScenarioRun run;
    std::optional<StreamedSteps> stream;
    std::mutex scenarioMutex;  // held while a stream's steps grow, and by the watchdog's thread
    std::function<void()> stopProgram;
    bool stopped = false;
    HookToken frameStart;  // the hooks go with the driver
    HookToken frameEnd;
    const WatchClock::time_point installedAt;
    std::atomic<std::size_t> stepAt{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> handedOver{false};
    std::atomic<WatchClock::rep> lastFrameEnd{0};
    ScenarioWatchdog watchdog;  // last: its thread reads the members above
};

ScenarioDriver::ScenarioDriver(Scenario scenario, int inputFd)
    : scenario_(std::move(scenario)), inputFd_(inputFd) {}
ScenarioDriver::~ScenarioDriver() = default;

std::unique_ptr<ScenarioDriver> ScenarioDriver::Load(const std::string& path, std::string& error) {
    if (path == kStandardInput) return FromInput(STDIN_FILENO, "stdin");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the scenario " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromText(text.str(), path, error);
}

std::unique_ptr<ScenarioDriver> ScenarioDriver::FromText(std::string_view text,
                                                         const std::string& source,
                                                         std::string& error) {
    Scenario scenario;
    if (!ParseScenario(text, source, scenario, error)) return nullptr;
    return std::unique_ptr<ScenarioDriver>(new ScenarioDriver(std::move(scenario), -1));
}

std::unique_ptr<ScenarioDriver> ScenarioDriver::FromInput(int fd, const std::string& source) {
    Scenario scenario;
    scenario.source = source;
    // A bot may drive a device for as long as it plays; a scenario-timeout line bounds it.
    scenario.scenarioTimeout = std::numeric_limits<double>::infinity();
    return std::unique_ptr<ScenarioDriver>(new ScenarioDriver(std::move(scenario), fd));
}

void ScenarioDriver::Install(World& world, Platform& platform, std::function<void()> stopProgram) {
    if (installed_) return;  // one run per driver
    installed_ =
        std::make_shared<Installed>(scenario_, world, platform, std::move(stopProgram), inputFd_);
    // The hooks hold the run weakly and keep it alive while they run: stopping the program
    // may drop the driver from inside its own hook.
    std::weak_ptr<Installed> weak = installed_;
    installed_->frameStart = world.AddFrameStartHook([weak] {
        if (auto installed = weak.lock()) {
            installed->ReadInput();
            installed->run.OnFrameStart();
            installed->AfterFrameStart();
        }
    });
    installed_->frameEnd = world.AddFrameEndHook([weak] {
        if (auto installed = weak.lock()) {
            installed->run.OnFrameEnd();
            installed->AfterFrameEnd();
        }
    });
}

int ScenarioDriver::exitCode() const {
    if (!installed_) return kFailedExitCode;
    installed_->run.EndUnfinished();
    installed_->HandOver();
    return installed_->run.passed() ? kPassedExitCode : kFailedExitCode;
}

bool ScenarioDriver::finished() const {
    return installed_ && installed_->run.finished();
}

std::string ScenarioDriver::failure() const {
    return installed_ ? installed_->run.failure() : std::string();
}

}  // namespace engine
