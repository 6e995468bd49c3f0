// UI: anchored rectangles on a scaled canvas, hit testing, clicks and pointer-event entries.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "ui/UiBuilder.h"
#include "ui/UiFocus.h"
#include "ui/UiSystem.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Rect.
// With it, a failed comparison prints the four numbers instead of raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace engine

namespace {

using engine::GameObject;
using engine::Input;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

// A 1920x1080 screen while alive: the 1280x720 reference canvas scales by 1.5.
struct FullHdScreen {
    FullHdScreen() { engine::Screen::SetSize(1920, 1080); }
    // The screen size is shared by the whole program and outlives the test, so it goes back to the
    // reference size for tests that count on it.
    ~FullHdScreen() { engine::Screen::SetSize(1280, 720); }
};

class Ui : public ::testing::Test {
  protected:
    // The button stays down after this call, so a test can move the pointer or run more frames
    // before it calls `Release`.
    void Press(Vec2 at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        world.Frame(0.016f);
    }
    void Release(Vec2 at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, false);
        world.Frame(0.016f);
    }
    void Click(Vec2 at) {
        Press(at);
        Release(at);
    }
    // `HitTest` gives null where no target lies. Turning that into a word lets the cases compare
    // plain strings, so no widget in these tests may be named "nothing".
    std::string HitName(Vec2 at) const {
        const GameObject* hit = engine::UiSystem::HitTest(world, at);
        return hit ? hit->name : "nothing";
    }

    // Members are built in this order: the screen gets its size before the world and canvas exist,
    // and the canvas needs the world. Destruction runs backwards, so the size is restored last.
    FullHdScreen screen;
    engine::World world;
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
};

TEST_F(Ui, NestedAnchoredPanelsScaleWithTheCanvasAndHitTheTopmostTarget) {
    GameObject& panel = ui::MakePanel(canvas, "Panel", engine::Color{0.1f, 0.1f, 0.1f, 1});
    // In pixels the panel is 400 * 1.5 = 600 by 450, and the margin is 30. Its left edge is 1920 -
    // 30 - 600 = 1290 and its top edge is 1080 - 30 - 450 = 600.
    ui::Layout(panel).Place({1, 1}, {400, 300}, {-20, -20});  // bottom right, 20 in
    GameObject& inner = ui::MakePanel(panel, "Inner", engine::Color{0.2f, 0.2f, 0.2f, 1});
    // The margin of 10 is scaled too: 15 pixels on each side turn 600x450 into 570x420, starting
    // at (1305, 615).
    ui::Layout(inner).Stretch(10);
    GameObject& button = ui::MakeButton(inner, "Button", "Go", nullptr);
    // The inner panel's centre is (1590, 825). The button is 150x75 pixels, so its corner lies at
    // 1590 - 75 = 1515 and 825 - 37.5 = 787.5.
    ui::Layout(button).Place({0.5f, 0.5f}, {100, 50});

    auto rectOf = [](GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->screenRect();
    };
    EXPECT_EQ(rectOf(canvas), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(rectOf(panel), (Rect{1290, 600, 600, 450}));
    EXPECT_EQ(rectOf(inner), (Rect{1305, 615, 570, 420}));
    EXPECT_EQ(rectOf(button), (Rect{1515, 787.5f, 150, 75}));

    struct Case {
        Vec2 at;
        const char* hits;
    };
    // Points just inside and just outside each edge fix the rule that the left and top edges
    // belong to a rectangle while the right and bottom ones do not, so neighbours that touch do
    // not both claim a point.
    const Case cases[] = {
        {{1590, 825}, "Button"},     // its centre; the label takes no pointer events
        {{1515, 787.5f}, "Button"},  // the top-left corner is inside
        {{1665, 825}, "Inner"},      // the right edge is outside
        {{1514, 825}, "Inner"},     {{1295, 605}, "Panel"},   // in the inner panel's margin
        {{1289, 700}, "nothing"},   {{100, 100}, "nothing"},  // the canvas itself is no target
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.at), c.hits) << "at " << c.at.x << "," << c.at.y;

    inner.SetActive(false);  // hides the inner panel and everything in it
    EXPECT_EQ(HitName({1590, 825}), "Panel");
    // The button itself was not switched off. It counts as hidden because an object above it is.
    EXPECT_FALSE(engine::UiSystem::IsShown(button));
}

TEST_F(Ui, WidgetsUnderACanvasWithoutItsOwnRectangleStillScale) {
    GameObject& bare = world.CreateObject("Bare");
    // Only the Canvas component is added and no rectangle, so the box has to get its scale of 1.5
    // from the canvas alone: the offset 10 becomes 15 and the size 100 becomes 150.
    bare.AddComponent<engine::Canvas>();
    GameObject& box = ui::MakePanel(bare, "Box", engine::Color{});
    ui::Layout(box).Place({0, 0}, {100, 100}, {10, 10});
    EXPECT_EQ(box.GetComponent<engine::RectTransform>()->screenRect(), (Rect{15, 15, 150, 150}));
}

// Each case builds its own world, because several add or hide canvases that would get in the way
// of the next one. That is why the test does without the fixture and holds the screen size itself.
TEST(UiDialog, ADialogAboveAButtonTakesItsClick) {
    const FullHdScreen screen;
    struct Case {
        const char* what;
        std::function<void(engine::World&, GameObject& canvas, GameObject& button)> addDialog;
        int clicks;
    };
    const auto dialogIn = [](GameObject& parent) -> GameObject& {
        return ui::MakePanel(parent, "Dialog", engine::Color{0, 0, 0, 0.5f});
    };
    // In the last case the dialog is a child of the button and, with a stretch of -5, reaches past
    // it on every side. The press lands on the child, yet the button still counts the click: a hit
    // on a descendant passes up to the button.
    const Case cases[] = {
        {"no dialog", [](engine::World&, GameObject&, GameObject&) {}, 1},
        {"a later sibling in the same canvas",
         [&](engine::World&, GameObject& c, GameObject&) { dialogIn(c); }, 0},
        {"a canvas drawn above",
         [&](engine::World& w, GameObject&, GameObject&) {
             dialogIn(ui::MakeCanvas(w, "Top", 10));
         },
         0},
        {"a canvas drawn below",
         [&](engine::World& w, GameObject&, GameObject&) {
             // The main canvas is made without an order and lies between -1 and 10. Here the
             // dialog is created later but drawn below, so the canvas order decides and not the
             // order of creation.
             dialogIn(ui::MakeCanvas(w, "Low", -1));
         },
         1},
        {"a hidden dialog",
         [&](engine::World&, GameObject& c, GameObject&) { dialogIn(c).SetActive(false); }, 1},
        {"a hidden canvas",
         [&](engine::World& w, GameObject&, GameObject&) {
             GameObject& top = ui::MakeCanvas(w, "Top", 10);
             dialogIn(top);
             // Here the canvas is switched off and the dialog's own flag is left alone, so the hit
             // test has to look at the parents as well.
             top.SetActive(false);
         },
         1},
        {"a dialog that ignores the pointer",
         [&](engine::World&, GameObject& c, GameObject&) {
             // The dialog is still shown. Only its part in hit testing ends, so the press goes on
             // to the button below.
             dialogIn(c).GetComponent<engine::Image>()->raycastTarget = false;
         },
         1},
        {"a child of the button",
         [&](engine::World&, GameObject&, GameObject& b) { ui::Layout(dialogIn(b)).Stretch(-5); },
         1},
    };
    for (const Case& c : cases) {
        engine::World world;
        GameObject& mainCanvas = ui::MakeCanvas(world, "Main");
        int clicks = 0;
        GameObject& button = ui::MakeButton(mainCanvas, "Play", "Play", [&] { ++clicks; });
        ui::Layout(button).Place({0.5f, 0.5f}, {200, 80});
        c.addDialog(world, mainCanvas, button);
        // The centre of the 1920x1080 screen. The button is 300x120 pixels there and spans 810 to
        // 1110 by 480 to 600.
        Input::SetMousePosition({960, 540});
        Input::SetMouseButton(0, true);
        world.Frame(0.016f);
        Input::SetMouseButton(0, false);
        world.Frame(0.016f);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Ui, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // press at the first point, move through, release at the last
        bool interactable;
        int clicks;
    };
    const Vec2 on{960, 540};
    const Vec2 off{100, 100};
    // The press has to begin on the button and the release has to end on it. What happens in
    // between does not matter, so dragging out and back still clicks.
    const Case cases[] = {
        {"press and release on it", {on, on}, true, 1},
        {"released outside", {on, off}, true, 0},
        {"pressed outside", {off, on}, true, 0},
        {"dragged out and back", {on, off, on}, true, 1},
        {"not interactable", {on, on}, false, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        GameObject& button = ui::MakeButton(canvas, "Play", "Play", [&] { ++clicks; });
        ui::Layout(button).Place({0.5f, 0.5f}, {200, 80});
        button.GetComponent<engine::Button>()->interactable = c.interactable;
        Press(c.path.front());
        // Visits only the points between the first and the last, each in a frame of its own so
        // that the button sees the pointer leave. A path of two points skips the loop.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            Input::SetMousePosition(c.path[i]);
            world.Frame(0.016f);
        }
        Release(c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // All cases share one world, so the button has to go before the next one is placed on the
        // same spot. Its handler also refers to `clicks`, which ends with this turn of the loop.
        world.Destroy(button);
    }
}

// A scene loads at the end of a frame and is drawn before its Starts run: a button must
// already show its colour then, not the plain white of its image.
TEST(UiScene, AButtonOfASceneJustLoadedShowsItsColourBeforeItsFirstFrame) {
    engine::World world;
    world.RegisterScene("menu", [](engine::World& w) {
        w.BeginBuild();
        GameObject& canvas = ui::MakeCanvas(w, "Canvas");
        ui::MakeButton(canvas, "Play", "Play", [] {});
        w.EndBuild();
    });
    // Asked inside a frame, as a menu's button would: built at that frame's end.
    const engine::HookToken load = world.AddFrameStartHook([&world] { world.LoadScene("menu"); });
    world.Frame(0.016f);
    const GameObject* button = world.Find("Play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<engine::Image>()->color,
              button->GetComponent<engine::Button>()->normalColor);
}

TEST_F(Ui, APressAndReleaseWithinOneFrameClicks) {
    int clicks = 0;
    GameObject& button = ui::MakeButton(canvas, "Play", "Play", [&] { ++clicks; });
    ui::Layout(button).Place({0.5f, 0.5f}, {200, 80});
    Input::SetMousePosition({960, 540});
    Input::SetMouseButton(0, true);
    // Both changes arrive before the frame runs, so by then the button is up again. Input that
    // kept only the latest state would lose the click; the press itself has to be remembered.
    Input::SetMouseButton(0, false);
    world.Frame(0.016f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, PointerEntriesSeePressesOnTheirWidgetAndTheReleaseThatFollows) {
    std::vector<std::string> seen;
    GameObject& pad = ui::MakeImage(canvas, "Pad", engine::Color{});
    ui::Layout(pad).Place({0, 0}, {200, 200});  // 300x300 pixels at the top left
    auto& trigger = pad.AddComponent<engine::EventTrigger>();
    trigger.Add(engine::EventTrigger::Type::PointerDown, [&](const engine::PointerEventData& e) {
        seen.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
    });
    trigger.Add(engine::EventTrigger::Type::PointerUp, [&](const engine::PointerEventData& e) {
        seen.push_back("up " + std::to_string(static_cast<int>(e.position.x)));
    });

    Click({150, 150});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 150", "up 150"}));
    seen.clear();
    // The pad ends at 300 pixels, so 299 is the last whole column inside it, and 301 further down
    // lies just outside.
    Press({299, 10});
    Release({1000, 10});  // released elsewhere: the pressed widget still hears it
    EXPECT_EQ(seen, (std::vector<std::string>{"down 299", "up 1000"}));
    seen.clear();
    Click({301, 10});  // outside the pad
    EXPECT_TRUE(seen.empty());

    // A finger works as the mouse does.
    Input::SetTouch(2, {40, 40}, true);
    world.Frame(0.016f);
    Input::SetTouch(2, {40, 40}, false);
    world.Frame(0.016f);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 40", "up 40"}));
}

// Adds widgets' parts while it hears a press, as a handler building a menu on the spot does.
class Grower : public engine::Component {
  public:
    int presses = 0;
    void OnPointerDown(const engine::PointerEventData&) override {
        ++presses;
        // Sixteen new components make it likely that the object's list has to grow while the press
        // is still being handed out, which would upset a loop that holds on to a place in that
        // list.
        for (int i = 0; i < 16; ++i) gameObject().AddComponent<engine::Text>();
    }
};

TEST_F(Ui, AWidgetMayGainComponentsWhileItHearsAPress) {
    GameObject& pad = ui::MakeImage(canvas, "Pad", engine::Color{});
    Grower& grower = pad.AddComponent<Grower>();
    // Added after the Grower, so another component that listens for presses follows it while the
    // list grows.
    pad.AddComponent<engine::EventTrigger>();
    Click({960, 540});
    Click({960, 540});
    EXPECT_EQ(grower.presses, 2);
    // Two presses of 16 each. A press delivered twice would show up here and in the count above.
    EXPECT_EQ(pad.GetComponents<engine::Text>().size(), 32u);
}

}  // namespace

TEST_F(Ui, AnUprightSliderFollowsThePointerUpAndDownAndItsArrowsAlongTheBar) {
    GameObject& bar = ui::MakeSlider(canvas, "Power", 0.0f, 100.0f, 100.0f);
    ui::Layout(bar).Place({0, 0}, {40, 400});  // 60x600 pixels at the top left
    auto& slider = *bar.GetComponent<engine::Slider>();
    slider.direction = engine::Slider::Direction::BottomToTop;
    struct Case {
        float pressY, dragY;
        float value;
    };
    const Case cases[] = {
        {10, 0, 100},    // above the bar's top: the highest value
        {300, 300, 50},  // the middle
        {590, 450, 25},  // pressed low, dragged up a little
        {300, 900, 0},   // dragged below the bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragY);
        Press({30, c.pressY});
        Input::SetMousePosition({30, c.dragY});
        world.Frame(0.016f);
        Release({30, c.dragY});
        EXPECT_NEAR(slider.value(), c.value, 0.01f);
    }

    // With the focus, up and down move the value; left and right do not.
    engine::UiFocus::FocusOn(world, slider);
    const std::pair<const char*, float> keys[] = {{"up", 5}, {"up", 10}, {"left", 10}, {"down", 5}};
    for (const auto& [key, value] : keys) {
        Input::SetKey(key, true);
        world.Frame(0.016f);
        Input::SetKey(key, false);
        world.Frame(0.016f);
        EXPECT_NEAR(slider.value(), value, 0.01f) << key;
    }
}
