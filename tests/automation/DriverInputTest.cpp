// Input steps: presses go through the UI's own hit testing, so a widget the player could not
// press fails the step; keys, axes, typing and drags reach the components as real input does.
#include <gtest/gtest.h>

#include <functional>

#include "DriverFixture.h"
#include "input/Input.h"

namespace engine::testing {
namespace {

using DriverInput = DriverFixture;

// By frame 2 the click must be complete, with the text set by the button's handler already visible
// to the assertion.
TEST_F(DriverInput, ClickPressesAndReleasesAndTheNextStepSeesTheResult) {
    Start("click btnGo\nassert-text txtStatus clicked\nassert-value frame = 2");
    RunFrames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    EXPECT_EQ(stops, 1);
}

TEST_F(DriverInput, ClickFindsWidgetsByPath) {
    // btnOk can only be pressed while its dialog is active. Its handler then hides the dialog,
    // which is what the second step looks for.
    dialog->SetActive(true);
    Start("click Screen/Dialog/btnOk\nassert-hidden Dialog");
    RunFrames(10);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

// One way a click can be refused. The arrangement runs on a new screen before the scenario starts,
// and the message is the exact reason after the step's name.
struct Unreachable {
    const char* why;
    std::function<void(TestScreen&)> arrange;
    const char* target;
    const char* message;
};

TEST(DriverPointer, AWidgetThePlayerCannotPressFailsTheClick) {
    const Unreachable cases[] = {
        {"covered by a dialog", [](TestScreen& f) { f.dialog->SetActive(true); }, "btnGo",
         "btnGo is covered by Screen/Dialog at (640, 360)"},
        {"inside a hidden dialog", [](TestScreen&) {}, "btnOk",
         "btnOk is hidden: its parent Dialog is inactive"},
        {"inactive itself", [](TestScreen& f) { f.world.Find("btnGo")->SetActive(false); }, "btnGo",
         "btnGo is hidden: it is inactive"},
        {"missing", [](TestScreen&) {}, "btnGone", "there is no object named btnGone"},
        {"not interactable",
         [](TestScreen& f) { f.world.Find("btnGo")->GetComponent<Button>()->interactable = false; },
         "btnGo", "btnGo is not interactable"},
        {"takes no pointer", [](TestScreen&) {}, "txtStatus",
         "nothing at the centre of txtStatus (640, 40) takes the pointer"},
        {"off the screen",
         [](TestScreen& f) {
             // The widget's own corner sits on the anchor, so the rectangle runs from x -200 to
             // -100 and y 0 to 50, which puts its centre at (-150, 25).
             ui::Layout(*f.world.Find("btnGo")).Place({0, 0}, {100, 50}, {-200, 0});
         },
         "btnGo", "the centre of btnGo (-150, 25) is off the screen (1280 x 720)"},
    };
    for (const Unreachable& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row needs its own screen: the arrangements change widgets, and the clicks, stops
        // and log lines are counted per screen.
        TestScreen fresh;
        c.arrange(fresh);
        // The click stands on the second line, hence t.scenario:2 in the failure. The log step
        // after it must not run.
        fresh.Start(std::string("log before\nclick ") + c.target + "\nlog after");
        fresh.RunFrames(10);
        EXPECT_EQ(fresh.driver->exitCode(), 1);
        EXPECT_EQ(fresh.driver->failure(),
                  std::string("[SCENARIO] FAILED at t.scenario:2 (click ") + c.target +
                      "): " + c.message);
        // The refused click must not reach the button by another way, and a failed run still asks
        // the program to stop, once.
        EXPECT_EQ(fresh.clicks, 0);
        EXPECT_EQ(fresh.stops, 1);
        EXPECT_EQ(fresh.log.CountContaining("[SCENARIO] after"), 0);
        EXPECT_EQ(fresh.log.Count(fresh.driver->failure()), 1);  // said once
    }
}

TEST_F(DriverInput, AControlInsideTheTargetCoversIt) {
    // A press on the dialog's centre lands on the button placed there, not on the dialog.
    dialog->SetActive(true);
    // btnOk normally sits near the top of the dialog; moving it to the middle puts it under the
    // point that a click on the dialog aims at.
    ui::Layout(*world.Find("btnOk")).Place({0.5f, 0.5f}, {160, 50});
    // With a trigger of its own the dialog is a pointer target too, so the reason reported has to
    // be the button in front of it.
    dialog->AddComponent<EventTrigger>();
    Start("click Dialog");
    RunFrames(5);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (click Dialog): Dialog is covered by "
              "Screen/Dialog/btnOk at (640, 360)");
}

TEST_F(DriverInput, PressHoldsUntilRelease) {
    int downs = 0;
    int ups = 0;
    // The trigger sits on the same object as the Button, which must still get its click.
    auto& trigger = world.Find("btnGo")->AddComponent<EventTrigger>();
    trigger.Add(EventTrigger::Type::PointerDown, [&](const PointerEventData&) { ++downs; });
    trigger.Add(EventTrigger::Type::PointerUp, [&](const PointerEventData&) { ++ups; });
    Start("press btnGo\nwait 5 frames\nrelease btnGo\nwait 1 frame");
    // Four frames end inside the five-frame wait, so the press has arrived and the release has
    // not.
    RunFrames(4);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    RunFrames(20);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);  // released over the button: a click
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

// A release is tied to an earlier press of the same widget; without one the step fails instead of
// doing nothing.
TEST_F(DriverInput, ReleaseWithoutPressFails) {
    Start("release btnGo");
    RunFrames(3);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (release btnGo): release of btnGo without a "
              "press of it before");
}

// Typing a second time adds to the text already there: "Ann Lée" becomes "Ann Lée!". The é checks
// that characters beyond ASCII survive the trip.
TEST_F(DriverInput, TypeFocusesTheFieldAndTypesIntoIt) {
    Start(
        "type fieldName \"Ann Lée\"\nassert-text fieldName \"Ann Lée\"\ntap-key return\n"
        "type fieldName !\nassert-text fieldName \"Ann Lée!\"");
    std::string ended;
    // Added after Start but before the first frame, so it is in place when the return key is
    // tapped.
    world.Find("fieldName")
        ->GetComponent<InputField>()
        ->onEndEdit.push_back([&](const std::string& text) { ended = text; });
    RunFrames(20);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    // Editing ended once, at the return key. The "!" typed later is in the field but has not been
    // reported.
    EXPECT_EQ(ended, "Ann Lée");
}

// The target exists and is visible, so only its kind is wrong. The failure quotes the step with
// all its arguments.
TEST_F(DriverInput, TypeIntoSomethingElseFails) {
    Start("type txtStatus hello");
    RunFrames(3);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (type txtStatus hello): txtStatus is not an "
              "input field");
}

// Counts what a game would read of keys and axes each frame.
class InputWatcher : public Component {
  public:
    int heldFrames = 0;
    int downs = 0;
    float axis = 0.0f;
    // Reads once per frame, so the counters are numbers of frames.
    void Update() override {
        heldFrames += Input::GetKey("space") ? 1 : 0;
        downs += Input::GetKeyDown("space") ? 1 : 0;
        axis = Input::GetAxis("Horizontal");
    }
};

TEST_F(DriverInput, KeysAndAxesReachTheGame) {
    InputWatcher& watcher = world.CreateObject("Watcher").AddComponent<InputWatcher>();
    Start(
        "hold-key space\nwait 5 frames\nrelease-key space\nwait 3 frames\n"
        "tap-key space\nwait 1 frame\nset-axis Horizontal 0.5\nwait 1 frame");
    // Nine frames cover the hold, its five-frame wait and the release, but not yet the tap.
    RunFrames(9);
    EXPECT_EQ(watcher.heldFrames, 6);  // the holding frame and the five waited
    // A held key counts as going down in its first frame only.
    EXPECT_EQ(watcher.downs, 1);
    RunFrames(30);
    EXPECT_EQ(watcher.heldFrames, 7);  // a tap is one frame held
    // The tap follows a release, so it is a new press and raises the count from 1 to 2.
    EXPECT_EQ(watcher.downs, 2);
    EXPECT_FLOAT_EQ(watcher.axis, 0.5f);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
    // The axis value belongs to Input, not to this test's world, and would otherwise carry over
    // into later tests.
    Input::SetAnalogAxis("Horizontal", std::nullopt);
}

TEST_F(DriverInput, ClearAxisGivesTheAxisBackToTheKeys) {
    InputWatcher& watcher = world.CreateObject("Watcher").AddComponent<InputWatcher>();
    Start("set-axis Horizontal -1\nwait 2 frames\nclear-axis Horizontal\nwait 2 frames");
    // Both frames fall before clear-axis, so the watcher still reads the value that was set.
    RunFrames(2);
    EXPECT_FLOAT_EQ(watcher.axis, -1.0f);
    RunFrames(20);
    // No key is held, so the axis falls back to 0 once the set value is gone.
    EXPECT_FLOAT_EQ(watcher.axis, 0.0f);
}

class MouseWatcher : public Component {
  public:
    int heldFrames = 0;
    // Keeps the position of the last frame with the button down; the frame of the release does not
    // change it.
    Vec2 lastHeldAt{0.0f};
    void Update() override {
        if (!Input::GetMouseButton(0)) return;
        ++heldFrames;
        lastHeldAt = Input::mousePosition();
    }
};

TEST_F(DriverInput, DragMovesThePointerOverTheFramesAndDragsASlider) {
    MouseWatcher& mouse = world.CreateObject("Mouse").AddComponent<MouseWatcher>();
    // The slider spans x 440..840 at y 665; dragging its centre to x 840 sets it to the top.
    Start("drag slider 840,665 frames 4\nassert-value frame >= 6");
    Slider* slider = world.Find("slider")->GetComponent<Slider>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);  // pressed at its centre
    // The way from x 640 to 840 is split into four moves of 50 pixels. On a slider 400 pixels wide
    // with a range of 10, each move adds 1.25, so 5 becomes 6.25.
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 6.25f);  // one of four moves done
    RunFrames(20);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // One frame for the press and one for each of the four moves.
    EXPECT_EQ(mouse.heldFrames, 5);
    // The pointer reaches the target while still held, so the release does not cut the last move
    // short.
    EXPECT_FLOAT_EQ(mouse.lastHeldAt.x, 840.0f);
    EXPECT_EQ(driver->exitCode(), 0) << driver->failure();
}

// A drag checks its starting point as a click does. The slider's top edge is at 720 - 40 = 680 and
// it is 30 high, so its centre lies at y 665.
TEST_F(DriverInput, DragFromACoveredWidgetFails) {
    dialog->SetActive(true);
    Start("drag slider 10,10");
    RunFrames(3);
    EXPECT_EQ(driver->failure(),
              "[SCENARIO] FAILED at t.scenario:1 (drag slider 10,10): slider is covered by "
              "Screen/Dialog at (640, 665)");
}

}  // namespace
}  // namespace engine::testing
