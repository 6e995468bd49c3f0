// Input as the games read it: key edges, smoothed and raw axes, mouse motion, touches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "input/SceneButtons.h"

namespace {

using engine::Input;

// A key change fed before a frame: {name, down}.
using Feed = std::vector<std::pair<const char*, bool>>;

// Changes go in one by one in the order listed, so a press and a release of the same key in one
// feed arrive as two changes before the same frame.
void Apply(const Feed& feed) {
    for (const auto& [key, down] : feed) Input::SetKey(key, down);
}

TEST(Input, KeyEdgesAreSeenForExactlyOneFrameAndATapCounts) {
    struct Step {
        const char* what;
        Feed feed;
        // What the three queries return once the frame has run. In a tap all three are true: the
        // key counts as held for that frame although it is already up again.
        bool held, down, up;
    };
    const Step steps[] = {
        {"pressed", {{"space", true}}, true, true, false},
        {"held", {}, true, false, false},
        {"released", {{"space", false}}, false, false, true},
        {"idle", {}, false, false, false},
        {"tapped within one frame", {{"space", true}, {"space", false}}, true, true, true},
        {"after the tap", {}, false, false, false},
        {"pressed again", {{"space", true}}, true, true, false},
        {"released and pressed within one frame",
         {{"space", false}, {"space", true}},
         true,
         true,
         true},
    };
    // One world serves all steps, because each step starts from the key state the one before left.
    // The last step needs the key held by "pressed again" for its release to count.
    engine::World world;
    for (const Step& s : steps) {
        // Fed before the frame, which turns the changes into edges; the queries below then read
        // that frame's result.
        Apply(s.feed);
        world.Frame(0.016f);
        EXPECT_EQ(Input::GetKey("space"), s.held) << s.what;
        EXPECT_EQ(Input::GetKeyDown("space"), s.down) << s.what;
        EXPECT_EQ(Input::GetKeyUp("space"), s.up) << s.what;
        // "Jump" is the space bar.
        EXPECT_EQ(Input::GetButton("Jump"), s.held) << s.what;
        EXPECT_EQ(Input::GetButtonDown("Jump"), s.down) << s.what;
    }
    EXPECT_FALSE(Input::GetKey("escape")) << "a key never fed reads as up";
}

// Counts the presses it sees in its Updates, reading twice per Update as games do.
class PressCounter : public engine::Component {
  public:
    int downs = 0;
    // The second read checks that asking for a press does not use it up, neither for this
    // component nor for the next.
    void Update() override {
        if (Input::GetKeyDown("escape")) ++downs;
        if (Input::GetKeyDown("escape")) ++downs;
    }
};

TEST(Input, EveryComponentSeesAPressInOneFrameOnly) {
    engine::World world;
    auto& first = world.CreateObject("First").AddComponent<PressCounter>();
    auto& second = world.CreateObject("Second").AddComponent<PressCounter>();
    Input::SetKey("escape", true);
    // The key is never released, so it stays held for five frames, but only the first has the
    // edge: one frame times two reads gives 2. An edge that lasted would give 10.
    for (int i = 0; i < 5; ++i) world.Frame(0.016f);
    EXPECT_EQ(first.downs, 2);
    EXPECT_EQ(second.downs, 2);
}

TEST(Input, KeyAxesRampSnapOnReversalAndReturnToRest) {
    struct Step {
        Feed feed;
        // The smoothed value after the frame. It stops at its target instead of passing it: 0.9
        // goes to 1.0, not 1.2, and 0.1 goes to 0, not -0.2. On reversal 0.6 drops to 0 before the
        // step, giving -0.3 rather than 0.3.
        float axis;
        // The direction without smoothing: -1, 0 or 1. Opposite keys give 0, and a tap gives 1 for
        // its one frame.
        float raw;
    };
    struct Case {
        const char* what;
        const char* axis;
        std::vector<Step> steps;
    };
    // Frames of 0.1 s: keys move the axis 0.3 per frame (3 units per second) both ways.
    const Case cases[] = {
        {"ramp up and back to rest",
         "Horizontal",
         {{{{"right", true}}, 0.3f, 1.0f},
          {{}, 0.6f, 1.0f},
          {{}, 0.9f, 1.0f},
          {{}, 1.0f, 1.0f},
          {{{"right", false}}, 0.7f, 0.0f},
          {{}, 0.4f, 0.0f},
          {{}, 0.1f, 0.0f},
          {{}, 0.0f, 0.0f}}},
        {"reversal snaps to zero first",
         "Horizontal",
         {{{{"d", true}}, 0.3f, 1.0f},
          {{}, 0.6f, 1.0f},
          {{{"d", false}, {"a", true}}, -0.3f, -1.0f},
          {{}, -0.6f, -1.0f}}},
        {"opposite keys together cancel",
         "Vertical",
         {{{{"up", true}}, 0.3f, 1.0f},
          {{{"s", true}}, 0.0f, 0.0f},
          {{{"up", false}}, -0.3f, -1.0f}}},
        {"a tap within one frame moves it one step",
         "Vertical",
         {{{{"w", true}, {"w", false}}, 0.3f, 1.0f}, {{}, 0.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        // The cases rely on a new world starting with no key down and the axes at rest: the third
        // ends with "s" held, which would otherwise cancel the "w" of the fourth.
        engine::World world;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Apply(c.steps[i].feed);
            world.Frame(0.1f);
            // The ramp is a sum of rounded float steps, so it is compared with a tolerance; the
            // raw values are exact.
            EXPECT_NEAR(Input::GetAxis(c.axis), c.steps[i].axis, 1e-5f) << c.what << ", step " << i;
            EXPECT_EQ(Input::GetAxisRaw(c.axis), c.steps[i].raw) << c.what << ", step " << i;
        }
    }
}

TEST(Input, AnAnalogAxisReadsAsItStandsAndGivesTheAxisBackToTheKeys) {
    struct Case {
        // An empty value takes the analog reading away, as done further down; every case here
        // feeds one.
        std::optional<float> fed;
        float read;
    };
    // Finite values are clamped to the range -1 to 1, while a value that is not finite reads as 0,
    // so infinity does not become full deflection.
    const Case cases[] = {
        {0.42f, 0.42f},
        {-1.0f, -1.0f},
        {3.0f, 1.0f},  // a stick never reads past full
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        engine::World world;
        // Held through both frames, so the analog value has to win over a key that pushes the axis
        // up, even when it is -1 or 0.
        Input::SetKey("w", true);
        Input::SetAnalogAxis("Vertical", c.fed);
        world.Frame(0.1f);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.read) << "fed " << *c.fed;
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.read) << "fed " << *c.fed;
        // Two frames of 0.3 give 0.6. Had the key ramp stood still under the analog value, this
        // frame would read 0.3.
        Input::SetAnalogAxis("Vertical", std::nullopt);
        world.Frame(0.1f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f) << "the keys were smoothed meanwhile";
    }
}

TEST(Input, MouseAxesAreThisFramesMotionWithYUp) {
    engine::World world;
    // The first position only sets the starting point for the motion measured in the next frame.
    Input::SetMousePosition({100.0f, 100.0f});
    world.Frame(0.016f);
    // 30 to the right and 20 less in y read as 3 and 2: motion is scaled by 0.1 and y changes
    // sign. The position itself keeps the coordinates it was fed.
    Input::SetMousePosition({130.0f, 80.0f});
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    EXPECT_EQ(Input::mousePosition(), engine::Vec2(130.0f, 80.0f));
    // With no new position the motion falls back to zero instead of repeating.
    world.Frame(0.016f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST(Input, TouchesGoThroughTheirPhasesAndATapWithinOneFrameStillEnds) {
    struct Step {
        const char* what;
        std::vector<std::pair<engine::Vec2, bool>> feed;  // finger 3: position, down
        int count;
        engine::TouchPhase phase;
        engine::Vec2 delta;
    };
    using P = engine::TouchPhase;
    // A released finger is still listed for the frame in which it ends. A tap fed whole into one
    // frame shows Began first and Ended a frame later, unlike a key tap, whose edges share a
    // frame. Where the count is 0, phase and delta are fillers that are not compared.
    const Step steps[] = {
        {"down", {{{10, 10}, true}}, 1, P::Began, {0, 0}},
        {"still", {}, 1, P::Stationary, {0, 0}},
        {"moved", {{{15, 12}, true}}, 1, P::Moved, {5, 2}},
        {"up", {{{15, 12}, false}}, 1, P::Ended, {0, 0}},
        {"gone", {}, 0, P::Began, {0, 0}},
        {"tap within one frame", {{{50, 50}, true}, {{50, 50}, false}}, 1, P::Began, {0, 0}},
        {"the tap ends", {}, 1, P::Ended, {0, 0}},
        {"the tap is gone", {}, 0, P::Began, {0, 0}},
    };
    engine::World world;
    for (const Step& s : steps) {
        for (const auto& [position, down] : s.feed) Input::SetTouch(3, position, down);
        world.Frame(0.016f);
        // Stops the test on a wrong count, since the touch at index 0 is read next.
        ASSERT_EQ(Input::touchCount(), s.count) << s.what;
        if (s.count == 0) continue;
        // The index counts the current touches and is not the finger's id: finger 3 is found at 0.
        const engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3) << s.what;
        EXPECT_EQ(t.phase, s.phase) << s.what;
        EXPECT_EQ(t.deltaPosition, s.delta) << s.what;
    }
}

}  // namespace

// A scene that binds "Jump" to its own keys reads only those; the next scene reads the usual
// keys again. Each row holds one key for a frame and reads the button in both scenes.
TEST(Input, ASceneBindsAButtonToItsOwnKeysUntilItUnloads) {
    struct Row {
        const char* key;
        bool inBindingScene;
        bool afterIt;
    };
    const Row rows[] = {
        {"j", true, false},
        {"joystick button 0", true, true},
        {"space", false, true},
        {"k", false, false},
    };
    for (const Row& row : rows) {
        engine::World world;
        world.RegisterScene("Bound", [](engine::World& w) {
            engine::BindSceneButton(w, "Jump", {"j", "joystick button 0"});
        });
        world.RegisterScene("Plain", [](engine::World&) {});
        world.LoadSceneNow("Bound");
        Input::SetKey(row.key, true);
        world.Frame(0.016f);
        EXPECT_EQ(Input::GetButton("Jump"), row.inBindingScene) << row.key;
        EXPECT_EQ(Input::GetButtonDown("Jump"), row.inBindingScene) << row.key;
        EXPECT_EQ(Input::GetButton("Fire1"), false) << "other buttons keep their keys";
        world.LoadSceneNow("Plain");
        world.Frame(0.016f);
        EXPECT_EQ(Input::GetButton("Jump"), row.afterIt) << row.key;
        Input::SetKey(row.key, false);
        world.Frame(0.016f);
        EXPECT_EQ(Input::GetButtonUp("Jump"), row.afterIt) << row.key;
    }
}
