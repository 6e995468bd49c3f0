#pragma once
// One run of a scenario against a world: each frame it carries out steps until one has to
// wait, and it decides whether the run passed or failed. A scenario read from a stream gets its
// steps while it runs, and waits for the next one once it has done those it has.
#include <map>
#include <string>

#include "Math.h"
#include "automation/Scenario.h"
#include "automation/ScenarioValues.h"

namespace engine {

class Platform;
class World;

class ScenarioRun {
  public:
    /// With `streamed`, more steps may come (Append) until EndInput, which ends the run as a
    /// quit step would once the steps before it are done.
    ScenarioRun(Scenario scenario, World& world, Platform& platform, bool streamed = false);

    /// A step read from the stream, after those before it.
    void Append(Step step);
    /// A scenario-timeout line read from the stream: the whole run, from its start, gets this.
    void SetScenarioTimeout(double seconds) { scenario_.scenarioTimeout = seconds; }
    /// The stream has ended.
    void EndInput() { inputEnded_ = true; }
    /// The stream's line `line` cannot be run: the run fails with "SOURCE:LINE: WHAT".
    void FailInput(int line, const std::string& what);

    /// Before the frame's input is latched: feeds input and checks conditions.
    void OnFrameStart();
    /// After the frame: notices that the game asked to quit.
    void OnFrameEnd();
    /// The program ended while the run was still going: that fails it, once.
    void EndUnfinished();

    bool finished() const { return state_ != State::Running; }
    bool passed() const { return state_ == State::Passed; }
    /// The failure line, empty unless the run failed.
    const std::string& failure() const { return failure_; }
    /// The scenario. A file's never changes once the run is made; a stream's grows on the
    /// main thread only, under the lock its reader keeps.
    const Scenario& scenario() const { return scenario_; }
    /// The index of the step the run is at (the number of steps once all are done).
    std::size_t currentStep() const { return current_; }

    /// The line a failure at `step` writes: "[SCENARIO] FAILED at FILE:LINE (STEP): WHAT".
    static std::string FailureLine(const Scenario& scenario, const Step& step,
                                   const std::string& what);
    /// "[SCENARIO] FAILED at WHERE: WHAT", for failures that are not a step's.
    static std::string FailedAt(const std::string& where, const std::string& what);

  private:
    enum class State { Running, Passed, Failed };
    // What a step did this frame: done (the next step may run now), done once this frame's
    // input is handled (the next step runs next frame), or not done yet.
    enum class Outcome { Next, NextFrame, Stay };

    Outcome RunStep(const Step& step, double now);
    Outcome Press(const Step& step, bool andRelease);
    Outcome Type(const Step& step);
    Outcome Drag(const Step& step);
    Outcome Await(const Step& step, double now);
    Outcome Dump(const Step& step);
    Outcome Screenshot(const Step& step);
    /// What the current step waits for, and what it sees now (for timeouts).
    std::string Waiting(const Step& step);
    bool TimedOut(const Step& step, double now) const;

    void Advance();
    void Pass();
    void Fail(const Step& step, const std::string& what);
    void FailWith(std::string line);

    Scenario scenario_;
    World& world_;
    Platform& platform_;
    ScenarioValues values_;
    State state_ = State::Running;
    std::string failure_;
    double runStart_ = -1.0;
    bool inputEnded_ = true;  // no more steps will come

    // The current step.
    size_t current_ = 0;
    bool stepStarted_ = false;
    double stepStart_ = 0.0;
    long long stepStartFrame_ = 0;
    int phase_ = 0;
    Vec2 point_{0.0f};
    Vec2 dragEnd_{0.0f};

    std::map<std::string, Vec2, std::less<>> pressedAt_;  // widget -> where `press` pressed it
    bool quitAskedBeforeFrame_ = false;
};

}  // namespace engine
