// Keyboard and gamepad focus over a real world: which widget the keys reach and press, how a
// field takes the typing and gives it back, how an overlay keeps the focus to itself, and that
// screens without navigable widgets keep their keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "FrameLoop.h"
#include "GameObject.h"
#include "KeySteps.h"
#include "World.h"
#include "input/Input.h"
#include "ui/BackKey.h"
#include "ui/UiBuilder.h"
#include "ui/UiFocus.h"
#include "ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::Input;
using testsupport::Describe;
using testsupport::PressSteps;
namespace ui = engine::ui;

constexpr float kFrame = 1.0f / 60.0f;

std::string FocusedName(const engine::World& world) {
    const engine::Selectable* focused = engine::UiSystem::Focused(world);
    return focused ? focused->gameObject().name : "nothing";
}

// A form on a 1280x720 screen: a field, a slider, a row of three buttons, three buttons that
// cannot take the focus (hidden, disabled, a hold control) and a last button.
//   Name
//   Volume
//   Left  Middle  Right
//   (Disabled) (Hidden) (Pad)
//   Last
class Form {
  public:
    Form() {
        GameObject& canvas = ui::MakeCanvas(world, "Form");
        GameObject& name = ui::MakeInputField(canvas, "Name", "Your name");
        ui::Layout(name).Place({0.5f, 0.0f}, {600, 60}, {0, 40});
        field = name.GetComponent<engine::InputField>();
        GameObject& volume = ui::MakeSlider(canvas, "Volume", 0.0f, 10.0f, 5.0f);
        ui::Layout(volume).Place({0.5f, 0.0f}, {600, 30}, {0, 140});
        slider = volume.GetComponent<engine::Slider>();
        AddButton(canvas, "Left", {-250, 240});
        AddButton(canvas, "Middle", {0, 240});
        AddButton(canvas, "Right", {250, 240});
        AddButton(canvas, "Disabled", {-250, 360}).GetComponent<engine::Button>()->interactable =
            false;
        AddButton(canvas, "Hidden", {0, 360}).SetActive(false);
        AddButton(canvas, "Pad", {250, 360}).GetComponent<engine::Button>()->navigable = false;
        AddButton(canvas, "Last", {0, 480});
        world.Frame(kFrame);
    }

    GameObject& AddButton(GameObject& parent, const std::string& name, engine::Vec2 offset) {
        GameObject& button = ui::MakeButton(
            parent, name, name, [this, name] { clicks += (clicks.empty() ? "" : " ") + name; });
        ui::Layout(button).Place({0.5f, 0.0f}, {200, 70}, offset);
        return button;
    }

    engine::World world;
    engine::InputField* field = nullptr;
    engine::Slider* slider = nullptr;
    std::string clicks;
};

TEST(UiFocus, KeysAndTheGamepadMoveTheFocusAndPress) {
    struct Case {
        std::vector<std::string> steps;
        const char* focused;
        const char* clicks = "";
        const char* typed = "";
        bool typing = false;
        float volume = 5.0f;
    };
    const Case cases[] = {
        {{}, "Name"},  // the first in reading order, as the screen opens
        {{"tab"}, "Volume"},
        {{"tab", "tab", "tab", "tab", "tab", "tab"}, "Name"},  // past Last it wraps
        {{"shift+tab"}, "Last"},
        {{"shift+tab", "shift+tab"}, "Right"},
        {{"down", "down"}, "Middle"},  // of the buttons below, the one most in line
        {{"down", "down", "right"}, "Right"},
        {{"down", "down", "left", "left"}, "Volume"},  // nothing left of Left: reading order
        {{"down", "down", "down"}, "Last"},            // over the three that take no focus
        {{"down", "down", "down", "down"}, "Name"},    // nothing below: wraps
        {{"up"}, "Last"},
        {{"down", "down", "return"}, "Middle", "Middle"},
        {{"down", "down", "space"}, "Middle", "Middle"},
        {{"down", "down", "enter", "right", "return"}, "Right", "Middle Right"},
        {{"joystick dpad down", "joystick dpad down", "joystick dpad right", "joystick button 0"},
         "Right",
         "Right"},
        {{"joystick dpad up", "joystick dpad up"}, "Middle"},  // wraps to Last, then straight up
        // The slider takes left and right as steps of 5% of its range; up and down still move.
        {{"tab", "right", "right"}, "Volume", "", "", false, 6.0f},
        {{"tab", "left", "down"}, "Middle", "", "", false, 4.5f},
        {{"tab", "return", "space"}, "Volume"},  // pressing a slider changes nothing
        // A field takes the typing on Return or Space; its own keys stay its own.
        {{"return"}, "Name", "", "", true},
        {{"return", "text:hi", "space", "right", "left", "text:there"},
         "Name",
         "",
         "hi there",
         true},
        {{"space", "text:x"}, "Name", "", "x", true},  // the pressing space is not typed
        {{"text:zz"}, "Name"},                         // no typing before the field has it
        {{"return", "text:x", "return"}, "Volume", "", "x"},
        {{"return", "text:x", "tab"}, "Volume", "", "x"},
        {{"return", "text:x", "shift+tab"}, "Last", "", "x"},
        {{"return", "text:x", "down"}, "Volume", "", "x"},
        {{"return", "text:x", "escape"}, "Name", "", "x"},
        {{"return", "text:x", "joystick button 0", "joystick dpad down"}, "Middle", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        Form form;
        PressSteps(form.world, c.steps);
        EXPECT_EQ(FocusedName(form.world), c.focused);
        EXPECT_EQ(form.clicks, c.clicks);
        EXPECT_EQ(form.field->text, c.typed);
        EXPECT_EQ(form.field->focused(), c.typing);
        EXPECT_FLOAT_EQ(form.slider->value(), c.volume);
    }
}

TEST(UiFocus, AClickMovesTheFocusAndAKeyPressLooksPressedForAMoment) {
    Form form;
    const engine::Vec2 right =
        form.world.Find("Right")->GetComponent<engine::RectTransform>()->screenRect().center();
    Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, right});
    Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, right});
    form.world.Frame(kFrame);
    EXPECT_EQ(FocusedName(form.world), "Right");
    EXPECT_EQ(form.clicks, "Right");

    const engine::Button& button = *form.world.Find("Right")->GetComponent<engine::Button>();
    Input::SetKey("return", true);
    form.world.Frame(kFrame);
    EXPECT_EQ(form.clicks, "Right Right");
    EXPECT_EQ(button.currentColor(), button.pressedColor);
    Input::SetKey("return", false);
    testsupport::RunFor(form.world, 0.5f);
    EXPECT_EQ(button.currentColor(), button.normalColor);
}

TEST(UiFocus, AnOverlayThatTakesThePointerKeepsTheFocusAndGivesItBack) {
    struct Case {
        const char* what;
        std::function<GameObject&(engine::World&, GameObject& canvas)> addOverlay;
        std::vector<std::string> reachable;  // in reading order, with the overlay shown
    };
    // A shade over the whole screen with an OK button low in its middle.
    const auto overlayIn = [](GameObject& parent) -> GameObject& {
        GameObject& layer = ui::MakePanel(parent, "Overlay", engine::Color{0, 0, 0, 0.5f});
        GameObject& ok = ui::MakeButton(layer, "OK", "OK", [&layer] { layer.SetActive(false); });
        ui::Layout(ok).Place({0.5f, 1.0f}, {200, 70}, {0, -20});
        return layer;
    };
    const Case cases[] = {
        {"a later sibling in the same canvas",
         [&](engine::World&, GameObject& c) -> GameObject& { return overlayIn(c); },
         {"OK"}},
        {"a canvas drawn above",
         [&](engine::World& w, GameObject&) -> GameObject& {
             return overlayIn(ui::MakeCanvas(w, "Top", 10));
         },
         {"OK"}},
        {"a canvas drawn below",
         [&](engine::World& w, GameObject&) -> GameObject& {
             return overlayIn(ui::MakeCanvas(w, "Low", -1));
         },
         {"Play", "Menu", "OK"}},
        {"a shade that ignores the pointer",
         [&](engine::World&, GameObject& c) -> GameObject& {
             GameObject& layer = overlayIn(c);
             layer.GetComponent<engine::Image>()->raycastTarget = false;
             return layer;
         },
         {"Play", "Menu", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        GameObject& canvas = ui::MakeCanvas(world, "Main");
        ui::Layout(ui::MakeButton(canvas, "Play", "Play", nullptr))
            .Place({0.5f, 0.0f}, {200, 70}, {0, 100});
        ui::Layout(ui::MakeButton(canvas, "Menu", "Menu", nullptr))
            .Place({0.5f, 0.0f}, {200, 70}, {0, 200});
        GameObject& overlay = c.addOverlay(world, canvas);
        overlay.SetActive(false);
        world.Frame(kFrame);
        PressSteps(world, {"down"});
        ASSERT_EQ(FocusedName(world), "Menu");

        overlay.SetActive(true);
        world.Frame(kFrame);
        std::vector<std::string> reachable;
        for (const engine::Selectable* s : engine::UiFocus::Navigable(world))
            reachable.push_back(s->gameObject().name);
        EXPECT_EQ(reachable, c.reachable);
        if (c.reachable.size() != 1) continue;

        EXPECT_EQ(FocusedName(world), "OK");
        PressSteps(world, {"tab", "down", "shift+tab", "up"});
        EXPECT_EQ(FocusedName(world), "OK") << "the keys stay in the overlay";
        PressSteps(world, {"return"});
        EXPECT_FALSE(engine::UiSystem::IsShown(overlay));
        EXPECT_EQ(FocusedName(world), "Menu") << "back to where it was";
    }
}

// A menu's back key, counting the presses that act.
class BackWatcher : public engine::Component {
  public:
    void Update() override { acted += backKey.Pressed() ? 1 : 0; }
    engine::BackKeyPress backKey;
    int acted = 0;
};

TEST(UiFocus, ABackKeyThatEndsTheTypingInAFieldDoesNothingMore) {
    struct Case {
        std::vector<std::string> steps;
        int acted;
    };
    const Case cases[] = {
        {{"escape"}, 1},
        {{"return", "text:x", "escape"}, 0},
        {{"return", "text:x", "escape", "escape"}, 1},
        {{"tab", "escape"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.steps));
        Form form;
        BackWatcher& watcher = form.world.CreateObject("Menu").AddComponent<BackWatcher>();
        PressSteps(form.world, c.steps);
        EXPECT_EQ(watcher.acted, c.acted);
        EXPECT_FALSE(form.field->focused());
    }
}

TEST(UiFocus, ScreensWithoutNavigableWidgetsKeepTheirKeys) {
    engine::World world;
    GameObject& canvas = ui::MakeCanvas(world, "Play");
    int presses = 0;
    GameObject& pad = ui::MakeButton(canvas, "Jump", "Jump", [&] { ++presses; });
    ui::Layout(pad).Place({0.5f, 0.5f}, {200, 200});
    pad.GetComponent<engine::Button>()->navigable = false;
    world.Frame(kFrame);
    PressSteps(world, {"down", "tab", "return", "space", "joystick button 0"});
    EXPECT_EQ(engine::UiSystem::Focused(world), nullptr);
    EXPECT_EQ(presses, 0);

    // A menu button that appears takes the focus; when it goes the focus goes with it.
    GameObject& menu = ui::MakeButton(canvas, "Menu", "Menu", nullptr);
    ui::Layout(menu).Place({0.0f, 0.0f}, {160, 60}, {20, 20});
    world.Frame(kFrame);
    EXPECT_EQ(FocusedName(world), "Menu");
    menu.SetActive(false);
    world.Frame(kFrame);
    EXPECT_EQ(engine::UiSystem::Focused(world), nullptr);
}

TEST(UiFocus, AResizeFindsTheHoveredWidgetAgain) {
    engine::World world;
    GameObject& canvas = ui::MakeCanvas(world, "Menu");
    // Anchored to the right edge: a wider screen moves it away from a pointer that stays.
    GameObject& corner = ui::MakeButton(canvas, "Corner", "Corner", nullptr);
    ui::Layout(corner).Place({1.0f, 0.0f}, {200, 100}, {0, 0});
    // Stretched along the top, 300 short of the right edge: a wider screen widens it.
    GameObject& left = ui::MakeButton(canvas, "Left", "Left", nullptr);
    engine::RectTransform& bar = ui::Layout(left);
    bar.anchorMin = {0.0f, 0.0f};
    bar.anchorMax = {1.0f, 0.0f};
    bar.offsetMin = {0.0f, 0.0f};
    bar.offsetMax = {-300.0f, 100.0f};
    const engine::Button& cornerButton = *corner.GetComponent<engine::Button>();
    const engine::Button& leftButton = *left.GetComponent<engine::Button>();

    Input::SetMousePosition({1250, 50});
    world.Frame(kFrame);
    ASSERT_TRUE(cornerButton.hovered());
    engine::Screen::SetSize(1600, 720);  // the corner moves to 1400..1600, the bar to 0..1300
    world.Frame(kFrame);
    EXPECT_FALSE(cornerButton.hovered());
    EXPECT_TRUE(leftButton.hovered());
    EXPECT_EQ(leftButton.currentColor(), leftButton.highlightedColor);
    EXPECT_EQ(cornerButton.currentColor(), cornerButton.normalColor);
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
