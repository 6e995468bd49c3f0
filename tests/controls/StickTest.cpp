// The on-screen stick: touches, the mouse, keys and the gamepad's axes to a displacement whose
// x is positive when the knob goes LEFT and y positive when it goes UP, each at most 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "controls/OnScreenStick.h"
#include "input/Input.h"
#include "ui/UiBuilder.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// Feeds fingers, mouse, keys and analog axes to an on-screen stick and checks both the
// displacement it reports and where its knob is drawn. StickWorld builds a new screen, canvas and
// stick, and its helpers set one input and then run a frame. Most behaviour sits in a table: each
// case gets its own StickWorld, acts on it and is compared with an expected displacement. A
// separate test follows two fingers through one hold.
constexpr float kFrame = 1.0f / 60.0f;
// Each part of a unit-length diagonal, the square root of one half; a push of 1 on both axes is
// cut back to this.
constexpr float kDiagonal = 0.70710678f;

// Sets the screen for as long as it lives and then puts 1280x720 back, so a scaled case does not
// change the screen for the next one.
struct ScreenSize {
    ScreenSize(int w, int h) { engine::Screen::SetSize(w, h); }
    ~ScreenSize() { engine::Screen::SetSize(1280, 720); }
};

// A world with a 200-pixel stick in the middle of a 1280x720 reference canvas (travel 70).
class StickWorld {
    // Declared before the world, so the size is set before the canvas is built and restored after
    // the world is gone.
    ScreenSize screen_;
    float scale_;

  public:
    explicit StickWorld(float screenScale = 1.0f)
        : screen_(static_cast<int>(1280 * screenScale), static_cast<int>(720 * screenScale)),
          scale_(screenScale) {
        engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
        engine::GameObject& object = engine::MakeOnScreenStick(canvas, "Stick");
        stick = object.GetComponent<engine::OnScreenStick>();
        knob = object.FindChild("Knob");
        // Runs one frame before any input, so a test's first press meets a stick that has already
        // been through a frame.
        world.Frame(kFrame);
    }
    // Finger positions are given from the stick's centre, in reference pixels.
    Vec2 At(Vec2 fromCentre) const { return (Vec2(640, 360) + fromCentre) * scale_; }
    void Finger(int id, Vec2 fromCentre, bool down) {
        engine::Input::SetTouch(id, At(fromCentre), down);
        world.Frame(kFrame);
    }
    void Mouse(Vec2 fromCentre, bool down) {
        engine::Input::SetMousePosition(At(fromCentre));
        engine::Input::SetMouseButton(0, down);
        world.Frame(kFrame);
    }
    void Key(const char* key, bool down) {
        engine::Input::SetKey(key, down);
        world.Frame(kFrame);
    }
    // Vertical is positive upwards, unlike the pointer's y, so just x changes sign on its way to
    // the displacement: (-0.6, 0.8) gives (0.6, 0.8).
    void Axes(float horizontal, float vertical) {
        engine::Input::SetAnalogAxis("Horizontal", horizontal);
        engine::Input::SetAnalogAxis("Vertical", vertical);
        world.Frame(kFrame);
    }
    // Where the knob is drawn, from the base's centre, in reference pixels.
    Vec2 KnobShown() const {
        // Undoes the scaling of At, so the result compares with reference pixels on any screen
        // size.
        const Vec2 centre = knob->GetComponent<engine::RectTransform>()->screenRect().center();
        return centre / scale_ - Vec2(640, 360);
    }

    engine::World world;
    engine::OnScreenStick* stick = nullptr;
    engine::GameObject* knob = nullptr;
};

// One table row: act plays the input and delta is the displacement expected afterwards, with left
// and up positive.
struct StickCase {
    const char* what;
    std::function<void(StickWorld&)> act;
    Vec2 delta;
    float screenScale = 1.0f;
};

TEST(OnScreenStick, TouchesKeysAndTheGamepadGiveTheDisplacementWithItsSigns) {
    const StickCase cases[] = {
        {"untouched", [](StickWorld&) {}, {0, 0}},
        {"finger half right",
         [](StickWorld& s) {
             // The press itself already counts, without a drag: 35 of 70 pixels to the right gives
             // -0.5.
             s.Finger(0, {35, 0}, true);
         },
         {-0.5f, 0}},
        {"finger fully left",
         [](StickWorld& s) {
             s.Finger(0, {-70, 0}, true);
         },
         {1, 0}},
        {"finger half up",
         [](StickWorld& s) {
             s.Finger(0, {0, -35}, true);
         },
         {0, 0.5f}},
        {"finger dragged down beyond the travel",
         [](StickWorld& s) {
             s.Finger(0, {0, 35}, true);
             // Twice the travel, yet the result stops at length 1.
             s.Finger(0, {0, 140}, true);
         },
         {0, -1}},
        {"finger far up-left",
         [](StickWorld& s) {
             // On the 200-pixel base, which reaches 95 each way, but about 134 from the centre, so
             // the direction is kept and the length cut to 1.
             s.Finger(0, {-95, -95}, true);
         },
         {kDiagonal, kDiagonal}},
        {"finger dragged from right to left",
         [](StickWorld& s) {
             // The displacement is measured from the stick's centre, not from where the press
             // began; measured from the press, this 70-pixel drag would give 1 instead of 0.5.
             s.Finger(0, {35, 0}, true);
             s.Finger(0, {-35, 0}, true);
         },
         {0.5f, 0}},
        {"finger slid off the base keeps the stick",
         [](StickWorld& s) {
             s.Finger(0, {0, 0}, true);
             s.Finger(0, {300, 0}, true);
         },
         {-1, 0}},
        {"finger released off the base",
         [](StickWorld& s) {
             s.Finger(0, {0, 0}, true);
             s.Finger(0, {300, 0}, true);
             s.Finger(0, {300, 0}, false);
         },
         {0, 0}},
        {"press beside the stick, then onto it",
         [](StickWorld& s) {
             // The base ends 100 pixels from its centre, so this press misses it, and sliding on
             // later does not take hold.
             s.Finger(0, {150, 0}, true);
             s.Finger(0, {20, 0}, true);
         },
         {0, 0}},
        {"mouse drag",
         [](StickWorld& s) {
             s.Mouse({0, 0}, true);
             // Moves the pointer while the button set before stays down. The new place is about 49
             // pixels from the centre, so nothing is cut.
             engine::Input::SetMousePosition(s.At({-35, 35}));
             s.world.Frame(kFrame);
         },
         {0.5f, -0.5f}},
        {"on a larger screen",
         [](StickWorld& s) {
             s.Finger(0, {35, 0}, true);
         },
         {-0.5f, 0},
         1.5f},
        {"key A", [](StickWorld& s) { s.Key("a", true); }, {1, 0}},
        {"left arrow", [](StickWorld& s) { s.Key("left", true); }, {1, 0}},
        {"key D", [](StickWorld& s) { s.Key("d", true); }, {-1, 0}},
        {"right arrow", [](StickWorld& s) { s.Key("right", true); }, {-1, 0}},
        {"key W", [](StickWorld& s) { s.Key("w", true); }, {0, 1}},
        {"up arrow", [](StickWorld& s) { s.Key("up", true); }, {0, 1}},
        {"key S", [](StickWorld& s) { s.Key("s", true); }, {0, -1}},
        {"keys W and A",
         [](StickWorld& s) {
             // Two full keys would add up to (1, 1), longer than 1, so both parts shrink to
             // 0.7071.
             s.Key("w", true);
             s.Key("a", true);
         },
         {kDiagonal, kDiagonal}},
        {"gamepad half right", [](StickWorld& s) { s.Axes(0.5f, 0.0f); }, {-0.5f, 0}},
        {"gamepad up and left", [](StickWorld& s) { s.Axes(-0.6f, 0.8f); }, {0.6f, 0.8f}},
        {"gamepad in the corner",
         [](StickWorld& s) { s.Axes(1.0f, -1.0f); },
         {-kDiagonal, -kDiagonal}},
        {"a finger wins over a key",
         [](StickWorld& s) {
             // The two inputs disagree on purpose: the key alone would give 1 and the finger gives
             // -0.5, so a mix of both would show.
             s.Key("a", true);
             s.Finger(0, {35, 0}, true);
         },
         {-0.5f, 0}},
        {"the key again once the finger is gone",
         [](StickWorld& s) {
             s.Key("a", true);
             s.Finger(0, {35, 0}, true);
             // The key is still down, so it takes effect again without a new press.
             s.Finger(0, {35, 0}, false);
         },
         {1, 0}},
        {"keys switched off",
         [](StickWorld& s) {
             // Switched off before any input arrives, so neither the key nor the axes may move the
             // stick.
             s.stick->readsKeysAndGamepad = false;
             s.Key("a", true);
             s.Axes(0.5f, 0.5f);
         },
         {0, 0}},
    };
    for (const StickCase& c : cases) {
        StickWorld s(c.screenScale);
        c.act(s);
        const Vec3 delta = s.stick->delta();
        EXPECT_NEAR(delta.x, c.delta.x, 1e-4f) << c.what;
        EXPECT_NEAR(delta.y, c.delta.y, 1e-4f) << c.what;
        EXPECT_EQ(delta.z, 0.0f) << c.what;
        // The knob shows the same displacement, pointing where it was pushed.
        s.world.Frame(kFrame);
        const Vec2 shown = s.KnobShown();
        // Screen x grows to the right and y downwards, opposite to the displacement, hence both
        // minus signs: -0.5 draws the knob 35 pixels to the right.
        EXPECT_NEAR(shown.x, -c.delta.x * s.stick->movementRange, 0.01f) << c.what;
        EXPECT_NEAR(shown.y, -c.delta.y * s.stick->movementRange, 0.01f) << c.what;
    }
}

TEST(OnScreenStick, ASecondFingerNeitherTakesItOverNorEndsTheFirstOnesHold) {
    StickWorld s;
    s.Finger(0, {35, 0}, true);
    // Lands on the base while finger 0 holds it; had it taken over, x would be 0.5 instead of
    // -0.5.
    s.Finger(1, {-35, 0}, true);
    EXPECT_NEAR(s.stick->delta().x, -0.5f, 1e-4f);
    s.Finger(1, {-70, -70}, true);
    EXPECT_NEAR(s.stick->delta().x, -0.5f, 1e-4f) << "the second finger's moves do not count";
    // Lifting the finger that does not steer must leave the hold in place.
    s.Finger(1, {-70, -70}, false);
    EXPECT_TRUE(s.stick->held());
    s.Finger(0, {0, -70}, true);
    EXPECT_NEAR(s.stick->delta().y, 1.0f, 1e-4f) << "the first finger still steers";
    s.Finger(0, {0, -70}, false);
    EXPECT_FALSE(s.stick->held());
    // Exactly zero, with no remainder, in the frame that handles the release.
    EXPECT_EQ(s.stick->delta(), Vec3(0.0f));
}

}  // namespace
