// Several on-screen buttons held at once by different fingers: each hears its own finger's
// press and release, also when that finger slid off it first (a release outside sends the
// pointer-up entry but no click).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "ui/UiBuilder.h"

namespace {

using engine::Vec2;
namespace ui = engine::ui;

// Plays touches and mouse presses into a small canvas and compares the exact order of the entries
// the buttons send. The fixture's two buttons write pointer-down, pointer-up and click entries
// with the pointer's id into one shared log. Finger sets a touch and runs a frame, so each change
// is handled before the next; the tests then read the log with TakeLog and the pressed state with
// Held. One test pushes raw pointer events instead, to leave out a release.
constexpr float kFrame = 1.0f / 60.0f;

// Two control buttons, "left" and "jump", with pointer entries as the games' button scripts
// add them; every entry and click goes into one log.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        // The callbacks keep the bare pointer, which stays valid because the names are string
        // literals.
        for (const char* name : {"left", "jump"}) {
            engine::GameObject& button = ui::MakeButton(
                canvas, name, name, [this, name] { log.push_back(std::string(name) + " click"); });
            // Comparing with a std::string compares the text; two char pointers would compare
            // addresses.
            ui::Layout(button).Place({name == std::string("left") ? 0.2f : 0.8f, 0.8f}, {160, 160});
            auto& trigger = button.AddComponent<engine::EventTrigger>();
            trigger.Add(
                engine::EventTrigger::Type::PointerDown,
                [this, name](const engine::PointerEventData& e) {
                    log.push_back(std::string(name) + " down " + std::to_string(e.pointerId));
                });
            trigger.Add(engine::EventTrigger::Type::PointerUp,
                        [this, name](const engine::PointerEventData& e) {
                            log.push_back(std::string(name) + " up " + std::to_string(e.pointerId));
                        });
        }
        world.Frame(kFrame);
    }
    Vec2 Centre(const char* name) const {
        return world.Find(std::string("Canvas/") + name)
            ->GetComponent<engine::RectTransform>()
            ->screenRect()
            .center();
    }
    // Calling it again with down still true moves the finger that is already pressed; only a call
    // with false lifts it.
    void Finger(int id, Vec2 at, bool down) {
        engine::Input::SetTouch(id, at, down);
        world.Frame(kFrame);
    }
    bool Held(const char* name) const {
        return world.Find(std::string("Canvas/") + name)->GetComponent<engine::Button>()->pressed();
    }
    // Leaves the log empty, so the next expectation sees just what happened since this call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    engine::World world;
    engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    std::vector<std::string> log;
    const Vec2 nowhere{640, 100};
};

TEST_F(Controls, TwoFingersHoldTwoButtonsAndReleaseThemInEitherOrder) {
    struct Order {
        const char* what;
        int firstUp;  // the finger lifted first
    };
    // Both rounds use the same buttons, which works because each round lifts both fingers and
    // empties the log before it ends.
    for (const Order& order :
         {Order{"first pressed, first released", 0}, Order{"first pressed, last released", 1}}) {
        SCOPED_TRACE(order.what);
        Finger(0, Centre("left"), true);
        Finger(1, Centre("jump"), true);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left down 0", "jump down 1"}));
        EXPECT_TRUE(Held("left"));
        EXPECT_TRUE(Held("jump"));

        // Holds for ids 0 and 1 alone: finger 0 is on "left" and finger 1 on "jump", and the names
        // below follow the same pairing.
        const int secondUp = 1 - order.firstUp;
        const char* firstName = order.firstUp == 0 ? "left" : "jump";
        const char* secondName = order.firstUp == 0 ? "jump" : "left";
        Finger(order.firstUp, Centre(firstName), false);
        // The pointer-up entry comes before the click, and neither carries anything from the
        // finger still down.
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                                 std::string(firstName) + " up " + std::to_string(order.firstUp),
                                 std::string(firstName) + " click"}));
        EXPECT_FALSE(Held(firstName));
        EXPECT_TRUE(Held(secondName)) << "the other finger still holds its button";

        Finger(secondUp, Centre(secondName), false);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                                 std::string(secondName) + " up " + std::to_string(secondUp),
                                 std::string(secondName) + " click"}));
        EXPECT_FALSE(Held(secondName));
    }
}

TEST_F(Controls, AFingerThatSlidOffItsButtonStillReleasesItWithoutAClick) {
    Finger(0, Centre("left"), true);
    Finger(1, Centre("jump"), true);
    // Drops the two down entries, so the checks below see the slide and the releases by
    // themselves.
    TakeLog();
    // The left finger slides off onto empty screen, then onto the other button, and lifts there.
    Finger(0, nowhere, true);
    Finger(0, Centre("jump"), true);
    EXPECT_TRUE(Held("left")) << "a slide does not end the press";
    EXPECT_TRUE(TakeLog().empty());
    Finger(0, Centre("jump"), false);
    // The release goes to the button that was pressed, not the one under the finger, and neither
    // of them gets a click.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left up 0"}));
    EXPECT_FALSE(Held("left"));
    EXPECT_TRUE(Held("jump")) << "lifting over it did not touch the other finger's press";
    // The other finger slides off and lifts on empty screen.
    Finger(1, nowhere, true);
    Finger(1, nowhere, false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"jump up 1"}));
    EXPECT_FALSE(Held("jump"));
}

TEST_F(Controls, TwoFingersOnOneButtonHoldItUntilBothAreUp) {
    Finger(0, Centre("jump"), true);
    // The offset of 30 stays on the button, which reaches 80 from its centre.
    Finger(1, Centre("jump") + Vec2(30, 30), true);
    // This finger lifts on the button and so clicks it, even though the other finger keeps it
    // pressed.
    Finger(0, Centre("jump"), false);
    EXPECT_TRUE(Held("jump"));
    // Moves away and lifts in a single step: the button gets its up entry without a click.
    Finger(1, nowhere, false);
    EXPECT_FALSE(Held("jump"));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"jump down 0", "jump down 1", "jump up 0",
                                                   "jump click", "jump up 1"}));
}

TEST_F(Controls, AFingerAndTheMouseAreSeparatePointersToo) {
    Finger(3, Centre("left"), true);
    // The mouse reports as pointer -1, so its press and click on "jump" leave finger 3's hold on
    // "left" alone.
    engine::Input::SetMousePosition(Centre("jump"));
    engine::Input::SetMouseButton(0, true);
    world.Frame(kFrame);
    // The release is set after a frame has run, so press and release are handled in separate
    // frames.
    engine::Input::SetMouseButton(0, false);
    world.Frame(kFrame);
    EXPECT_TRUE(Held("left"));
    Finger(3, Centre("left"), false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left down 3", "jump down -1", "jump up -1",
                                                   "jump click", "left up 3", "left click"}));
}

TEST_F(Controls, APressWhoseReleaseWasLostEndsBeforeTheSameFingerPressesAgain) {
    // A backend that missed a finger's lift reports the next touch of that id as a new press.
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, 5, Centre("left")});
    world.Frame(kFrame);
    // SetTouch would treat a second down for the same id as a move, so the repeated press is
    // pushed as an event. The old press must end first, with an up entry but no click, before
    // "jump" hears its down.
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, 5, Centre("jump")});
    world.Frame(kFrame);
    EXPECT_FALSE(Held("left"));
    EXPECT_TRUE(Held("jump"));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left down 5", "left up 5", "jump down 5"}));
}

}  // namespace
