// Two worlds stepped alternately keep their own clock, input, UI press state and quit
// request, and the static facades read the world whose frame runs.
#include <gtest/gtest.h>

#include <memory>

#include "Application.h"
#include "GameObject.h"
#include "Time.h"
#include "World.h"
#include "input/Input.h"
#include "ui/RectTransform.h"
#include "ui/UiBuilder.h"
#include "ui/Widgets.h"

namespace {

namespace ui = engine::ui;

// Reads the facades in Update, as game code does, and quits while "a" is held (a play key;
// Space would also press the focused button).
class FacadeReader : public engine::Component {
  public:
    void Update() override {
        deltaTime = engine::Time::deltaTime();
        keyHeld = engine::Input::GetKey("a");
        if (keyHeld) engine::Application::Quit();
    }
    float deltaTime = -1.0f;
    bool keyHeld = false;
};

// A world with a reader and a button in the middle of the screen.
struct Device {
    explicit Device(float frameSeconds) : frame(frameSeconds) {
        reader = &world.CreateObject("Reader").AddComponent<FacadeReader>();
        engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
        engine::GameObject& object = ui::MakeButton(canvas, "Button", "Go", [this] { ++clicks; });
        ui::Layout(object).Place({0.5f, 0.5f}, {200, 80});
        button = object.GetComponent<engine::Button>();
    }
    engine::Vec2 ButtonCentre() const {
        return button->GetComponent<engine::RectTransform>()->screenRect().center();
    }

    float frame;
    engine::World world;
    FacadeReader* reader = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST(TwoWorlds, SteppedAlternatelyKeepTheirOwnTimeInputUiAndQuitRequest) {
    Device first(0.01f);
    Device second(0.05f);
    auto stepBoth = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            first.world.Frame(first.frame);
            second.world.Frame(second.frame);
        }
    };

    first.world.input().SetKey("a", true);
    first.world.input().PushPointerEvent(
        {engine::PointerEvent::Kind::Down, -1, first.ButtonCentre()});
    first.world.time().SetTimeScale(0.5f);
    stepBoth(4);

    EXPECT_FLOAT_EQ(first.reader->deltaTime, 0.005f) << "its own frames at its own scale";
    EXPECT_FLOAT_EQ(second.reader->deltaTime, 0.05f);
    EXPECT_NEAR(first.world.time().time(), 0.02, 1e-6);
    EXPECT_NEAR(second.world.time().time(), 0.2, 1e-6);
    EXPECT_TRUE(first.reader->keyHeld);
    EXPECT_FALSE(second.reader->keyHeld);
    EXPECT_TRUE(first.button->pressed());
    EXPECT_FALSE(second.button->pressed());
    EXPECT_EQ(second.world.ui().pressed.size(), 0u);
    EXPECT_TRUE(first.world.quitRequested());
    EXPECT_FALSE(second.world.quitRequested());

    // A release in the second world does not click the button pressed in the first.
    second.world.input().PushPointerEvent(
        {engine::PointerEvent::Kind::Up, -1, second.ButtonCentre()});
    stepBoth(1);
    EXPECT_EQ(first.clicks + second.clicks, 0);
    EXPECT_TRUE(first.button->pressed());
    first.world.input().PushPointerEvent(
        {engine::PointerEvent::Kind::Up, -1, first.ButtonCentre()});
    stepBoth(1);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0);

    // A new world resets nothing of the others; between frames the facades read the newest.
    const long long firstFrames = first.world.time().frameCount();
    {
        const auto third = std::make_unique<engine::World>();
        EXPECT_EQ(engine::Time::frameCount(), 0);
        EXPECT_FALSE(engine::Input::GetKey("a"));
        engine::Application::Quit();
        EXPECT_TRUE(third->quitRequested());
    }
    EXPECT_EQ(first.world.time().frameCount(), firstFrames);
    EXPECT_TRUE(first.world.input().GetKey("a"));
    EXPECT_TRUE(first.world.quitRequested());
    EXPECT_FALSE(second.world.quitRequested());
    EXPECT_EQ(engine::Time::frameCount(), second.world.time().frameCount());
}

}  // namespace
