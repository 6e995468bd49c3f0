#include "automation/ScenarioRun.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "GameObject.h"
#include "Platform.h"
#include "World.h"
#include "automation/Compare.h"
#include "automation/Conditions.h"
#include "automation/SceneDump.h"
#include "automation/WidgetQuery.h"
#include "log/Log.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;

// Gathered before the first step because ScenarioValues has to know the log.count names in advance
// to count lines from the start. Duplicates stay in; LogFragments drops them.
std::vector<std::string> ValueNames(const Scenario& scenario) {
    std::vector<std::string> names;
    for (const Step& step : scenario.steps)
        if (step.condition.subject == Condition::Subject::Value)
            names.push_back(step.condition.name);
    return names;
}

std::string StepCount(size_t count) {
    return std::to_string(count) + (count == 1 ? " step" : " steps");
}

// Rounds to hundredths for messages: 12.3456 becomes 1235 / 100, so 12.35 s.
std::string Seconds(double seconds) {
    return FormatNumber(std::round(seconds * 100.0) / 100.0) + " s";
}

void PushPointer(World& world, PointerEvent::Kind kind, const Vec2& at) {
    world.input().PushPointerEvent({kind, kMousePointer, at});
}

// The tag also makes LogCounter skip the line, so a scenario's own messages cannot satisfy a
// log.count condition.
void Say(const std::string& line) {
    Log::Info(std::string(kScenarioLogTag) + line);
}

}  // namespace

ScenarioRun::ScenarioRun(Scenario scenario, World& world, Platform& platform, bool streamed)
    : scenario_(std::move(scenario)),
      world_(world),
      platform_(platform),
      values_(ValueNames(scenario_)),
      inputEnded_(!streamed) {}

void ScenarioRun::Append(Step step) {
    if (step.condition.subject == Condition::Subject::Value) values_.Watch(step.condition.name);
    scenario_.steps.push_back(std::move(step));
}

void ScenarioRun::FailInput(int line, const std::string& what) {
    FailWith(FailedAt(scenario_.source + ":" + std::to_string(line), what));
}

void ScenarioRun::OnFrameStart() {
    quitAskedBeforeFrame_ = world_.quitRequested();
    if (finished()) return;
    const double now = world_.time().realtimeSinceStartup();
    if (runStart_ < 0.0) {
        runStart_ = now;
        Say("running " + scenario_.source + " (" +
            (inputEnded_ ? StepCount(scenario_.steps.size()) : "steps as they arrive") + ")");
    }
    if (now - runStart_ > scenario_.scenarioTimeout) {
        const std::string tooLong = "the scenario took longer than its " +
                                    Seconds(scenario_.scenarioTimeout) + " (scenario-timeout); ";
        if (current_ < scenario_.steps.size()) {
            const Step& step = scenario_.steps[current_];
            Fail(step, tooLong + Waiting(step));
            return;
        }
        if (!inputEnded_) {
            FailWith(FailedAt(scenario_.source, tooLong + "waiting for its next line"));
            return;
        }
    }
    while (!finished()) {
        if (current_ >= scenario_.steps.size()) {
            if (inputEnded_) Pass();
            return;
        }
        const Step& step = scenario_.steps[current_];
        if (!stepStarted_) {
            stepStarted_ = true;
            stepStart_ = now;
            stepStartFrame_ = world_.time().frameCount();
            phase_ = 0;
        }
        const Outcome outcome = RunStep(step, now);
        if (outcome == Outcome::Stay || finished()) return;
        Advance();
        if (outcome == Outcome::NextFrame) return;
    }
}

void ScenarioRun::OnFrameEnd() {
    const bool quitAsked = world_.quitRequested() && !quitAskedBeforeFrame_;
    if (!quitAsked || finished() || current_ >= scenario_.steps.size()) return;
    const Step& step = scenario_.steps[current_];
    if (step.kind != StepKind::ExpectQuit) {
        Fail(step, "the game quit during this step");
        return;
    }
    Advance();
    if (current_ >= scenario_.steps.size() && inputEnded_) Pass();
}

void ScenarioRun::EndUnfinished() {
    if (finished()) return;
    if (current_ >= scenario_.steps.size()) {
        // A stream that was still open: the quit it expected last may have ended the program
        // before the input's end was read.
        const bool quitExpected =
            !scenario_.steps.empty() && scenario_.steps.back().kind == StepKind::ExpectQuit;
        if (inputEnded_ || quitExpected) {
            Pass();
        } else {
            FailWith(FailedAt(scenario_.source,
                              "the program ended before the scenario did; waiting for its next "
                              "line"));
        }
        return;
    }
    const Step& step = scenario_.steps[current_];
    Fail(step, "the program ended before the scenario did; " + Waiting(step));
}

ScenarioRun::Outcome ScenarioRun::RunStep(const Step& step, double now) {
    switch (step.kind) {
        case StepKind::Click:
            return Press(step, true);
        case StepKind::Press:
            return Press(step, false);
        // Lets go where the press happened, not where the widget is now, so it works after the
        // widget has moved or gone. The entry is then erased, so a second release needs a new
        // press.
        case StepKind::Release: {
            auto pressed = pressedAt_.find(step.name);
            if (pressed == pressedAt_.end()) {
                Fail(step, "release of " + step.name + " without a press of it before");
                return Outcome::Stay;
            }
            PushPointer(world_, PointerEvent::Kind::Up, pressed->second);
            pressedAt_.erase(pressed);
            return Outcome::NextFrame;
        }
        case StepKind::Type:
            return Type(step);
        case StepKind::HoldKey:
            world_.input().SetKey(step.name, true);
            return Outcome::NextFrame;
        case StepKind::ReleaseKey:
            world_.input().SetKey(step.name, false);
            return Outcome::NextFrame;
        case StepKind::TapKey:
            // Down and up before the latch: the frame sees one press of the key.
            world_.input().SetKey(step.name, true);
            world_.input().SetKey(step.name, false);
            return Outcome::NextFrame;
        case StepKind::SetAxis:
            world_.input().SetAnalogAxis(step.name, static_cast<float>(step.number));
            return Outcome::NextFrame;
        case StepKind::ClearAxis:
            world_.input().SetAnalogAxis(step.name, std::nullopt);
            return Outcome::NextFrame;
        case StepKind::Drag:
            return Drag(step);
        // The start was stamped in this same pass, so a wait of 0 is over at once. A wait of 0.5
        // begun at 10.0 ends at the first frame start at or after 10.5.
        case StepKind::WaitSeconds:
            return now - stepStart_ >= step.number ? Outcome::Next : Outcome::Stay;
        // A wait of 3 begun at frame count 100 ends when the count reads 103.
        case StepKind::WaitFrames:
            return world_.time().frameCount() - stepStartFrame_ >= step.frames ? Outcome::Next
                                                                               : Outcome::Stay;
        case StepKind::WaitUntil:
        case StepKind::Assert:
            return Await(step, now);
        case StepKind::ExpectQuit:
            // Done by OnFrameEnd when the game asks to quit.
            if (TimedOut(step, now))
                Fail(step,
                     "timed out after " + Seconds(step.timeout) + " waiting for the game to quit");
            return Outcome::Stay;
        case StepKind::Dump:
            return Dump(step);
        case StepKind::Screenshot:
            return Screenshot(step);
        case StepKind::Log:
            Say(step.text);
            return Outcome::Next;
        // Ends the run as passed even when steps follow; those never run.
        case StepKind::Quit:
            Pass();
            return Outcome::Stay;
    }
    return Outcome::Next;
}

// A press at the widget's centre through the UI's own hit testing; a click releases it on
// the next frame, as a finger would.
ScenarioRun::Outcome ScenarioRun::Press(const Step& step, bool andRelease) {
    // Second frame of a click: the Up goes to the point kept from the Down, with no new lookup, so
    // a widget that the press moved or hid does not break the click.
    if (phase_ == 1) {
        PushPointer(world_, PointerEvent::Kind::Up, point_);
        return Outcome::NextFrame;
    }
    // Gives back an empty string when the widget can be pressed, with its point in point_.
    if (const std::string problem = PointerProblem(world_, step.name, point_); !problem.empty()) {
        Fail(step, problem);
        return Outcome::Stay;
    }
    PushPointer(world_, PointerEvent::Kind::Move, point_);
    PushPointer(world_, PointerEvent::Kind::Down, point_);
    if (!andRelease) {
        // A repeated press of the same widget replaces the remembered point.
        pressedAt_.insert_or_assign(step.name, point_);
        return Outcome::NextFrame;
    }
    // Stay ends this frame's work with the Down sent; the next call finds phase_ 1 and sends the
    // Up.
    phase_ = 1;
    return Outcome::Stay;
}

// Takes two frames: the first presses the field, the second adds the text and releases. The object
// is looked up afresh each time, so no pointer is held across a frame in which it could be
// destroyed.
ScenarioRun::Outcome ScenarioRun::Type(const Step& step) {
    const GameObject* object = FindNamed(world_, step.name);
    const InputField* field = object ? object->GetComponent<InputField>() : nullptr;
    if (phase_ == 0) {
        if (object && !field) {
            Fail(step, step.name + " is not an input field");
            return Outcome::Stay;
        }
        return Press(step, true);  // focuses the field; stays for the release
    }
    // Also catches a field that disappeared after the press.
    if (!field || !field->focused()) {
        Fail(step, step.name + " did not take the focus when pressed");
        return Outcome::Stay;
    }
    world_.input().AddTextInput(step.text);
    // phase_ is 1 by now, so this only sends the Up.
    return Press(step, true);
}

// One frame presses, step.frames frames move and one releases. With 4 frames, phase_ 1 to 4 put
// the mouse at 0.25, 0.5, 0.75 and 1 of the way, and phase_ 5 lets go. Both ends are fixed in
// phase 0, so a target that moves later is not followed.
ScenarioRun::Outcome ScenarioRun::Drag(const Step& step) {
    if (phase_ == 0) {
        point_ = step.from.pixels;
        if (!step.from.widget.empty()) {
            if (const auto problem = PointerProblem(world_, step.from.widget, point_);
                !problem.empty()) {
                Fail(step, problem);
                return Outcome::Stay;
            }
        }
        dragEnd_ = step.to.pixels;
        // The start has to get past PointerProblem; the end only has to exist and not be hidden.
        if (!step.to.widget.empty()) {
            const GameObject* end = FindNamed(world_, step.to.widget);
            if (!end) {
                Fail(step, "there is no object named " + step.to.widget);
                return Outcome::Stay;
            }
            if (const std::string hidden = WhyHidden(*end); !hidden.empty()) {
                Fail(step, step.to.widget + " is hidden: " + hidden);
                return Outcome::Stay;
            }
            dragEnd_ = end->GetComponent<RectTransform>()->screenRect().center();
        }
        world_.input().SetMousePosition(point_);
        world_.input().SetMouseButton(0, true);
        phase_ = 1;
        return Outcome::Stay;
    }
    // With 0 frames this branch is skipped, so the division never sees a zero.
    if (phase_ <= step.frames) {
        const float t = static_cast<float>(phase_) / static_cast<float>(step.frames);
        world_.input().SetMousePosition(point_ + (dragEnd_ - point_) * t);
        ++phase_;
        return Outcome::Stay;
    }
    world_.input().SetMouseButton(0, false);
    return Outcome::NextFrame;
}

// Shared by both kinds of check: an assert fails on its first false look, a wait looks again each
// frame. The condition is tested before the clock, so one that comes true on the very frame of the
// timeout still passes.
ScenarioRun::Outcome ScenarioRun::Await(const Step& step, double now) {
    const Observation seen = Observe(step.condition, world_, values_);
    if (seen.holds) return Outcome::Next;
    if (step.kind == StepKind::Assert) {
        Fail(step, "expected " + Describe(step.condition) + "; seen " + seen.seen);
    } else if (TimedOut(step, now)) {
        Fail(step, "timed out after " + Seconds(step.timeout) + " waiting for " +
                       Describe(step.condition) + "; seen " + seen.seen);
    }
    return Outcome::Stay;
}

ScenarioRun::Outcome ScenarioRun::Dump(const Step& step) {
    std::string json = SceneTreeJson(world_);
    if (step.name.empty()) {
        // SceneTreeJson ends its text with a newline, and that is the character removed.
        json.pop_back();  // the log adds its own line end
        Log::Out(json);
        return Outcome::Next;
    }
    std::ofstream file(step.name, std::ios::binary | std::ios::trunc);
    if (file) {
        file << json;
        file.close();
    }
    // Tested again after close, because a write error may show only when the buffer is flushed. A
    // file that could not be opened ends up here too.
    if (!file) {
        Fail(step, "cannot write the scene tree to " + step.name + ": " + std::strerror(errno));
        return Outcome::Stay;
    }
    Say("scene tree written to " + step.name);
    return Outcome::Next;
}

ScenarioRun::Outcome ScenarioRun::Screenshot(const Step& step) {
    if (platform_.headless()) {
        if (step.required) {
            Fail(step, "cannot take the screenshot " + step.name + ": this run is headless");
            return Outcome::Stay;
        }
        // A skipped optional screenshot counts as done, so one scenario can serve both headless
        // and windowed runs.
        Say("screenshot " + step.name + " skipped: this run is headless");
        return Outcome::Next;
    }
    std::string error;
    if (!platform_.SaveScreenshot(world_, step.name, error)) {
        Fail(step, "cannot take the screenshot " + step.name + ": " + error);
        return Outcome::Stay;
    }
    Say("screenshot written to " + step.name);
    return Outcome::Next;
}

// Observes the condition afresh, so the message shows the value at the moment of failure.
std::string ScenarioRun::Waiting(const Step& step) {
    switch (step.kind) {
        case StepKind::WaitUntil:
        case StepKind::Assert:
            return "waiting for " + Describe(step.condition) + "; seen " +
                   Observe(step.condition, world_, values_).seen;
        case StepKind::ExpectQuit:
            return "waiting for the game to quit";
        case StepKind::WaitSeconds:
            return "waiting " + Seconds(step.number) + ", of which " +
                   Seconds(world_.time().realtimeSinceStartup() - stepStart_) + " had passed";
        case StepKind::WaitFrames:
            return "waiting " + std::to_string(step.frames) + " frames, of which " +
                   std::to_string(world_.time().frameCount() - stepStartFrame_) + " had run";
        default:
            return "the step had not finished";
    }
}

// Reaching the timeout counts as expired, so a timeout of 0 expires on the first check.
bool ScenarioRun::TimedOut(const Step& step, double now) const {
    return now - stepStart_ >= step.timeout;
}

// Only clears the flag; the next step's clock starts when OnFrameStart first runs it.
void ScenarioRun::Advance() {
    ++current_;
    stepStarted_ = false;
}

void ScenarioRun::Pass() {
    if (finished()) return;
    state_ = State::Passed;
    // No frame may have started, as when EndUnfinished passes an empty scenario; the time is then
    // 0.
    const double took = runStart_ >= 0.0 ? world_.time().realtimeSinceStartup() - runStart_ : 0.0;
    Say("passed " + scenario_.source + " (" + StepCount(scenario_.steps.size()) + " in " +
        Seconds(took) + ")");
}

void ScenarioRun::Fail(const Step& step, const std::string& what) {
    FailWith(FailureLine(scenario_, step, what));
}

void ScenarioRun::FailWith(std::string line) {
    if (finished()) return;
    state_ = State::Failed;
    failure_ = std::move(line);
    Log::Error(failure_);
}

std::string ScenarioRun::FailureLine(const Scenario& scenario, const Step& step,
                                     const std::string& what) {
    return FailedAt(scenario.source + ":" + std::to_string(step.line) + " (" + step.written + ")",
                    what);
}

std::string ScenarioRun::FailedAt(const std::string& where, const std::string& what) {
    return std::string(kScenarioLogTag) + "FAILED at " + where + ": " + what;
}

}  // namespace engine
