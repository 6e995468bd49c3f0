// A pointer pressed on a 3D collider under the main camera: the collider's object hears the
// press, a drag each later frame while held, and the release; widgets over it take the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsKit.h"
#include "World.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/UiBuilder.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using Lines = std::vector<std::string>;

class PointerLog : public engine::Component {
  public:
    // Keeps a reference to the caller's vector, so the test reads the calls in order without
    // having to find the component again.
    explicit PointerLog(Lines& lines) : lines_(lines) {}
    void OnMouseDown(const engine::PointerEventData&) override { lines_.push_back("down"); }
    void OnMouseDrag(const engine::PointerEventData& e) override {
        // The position is cut to a whole number so that the text can be compared exactly; the
        // expected value is cut the same way.
        lines_.push_back("drag " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnMouseUp(const engine::PointerEventData&) override { lines_.push_back("up"); }

  private:
    Lines& lines_;
};

// A camera 10 units above a 2 × 2 box at the origin, looking straight down.
class PointerScene : public testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& eye = world.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetRotation(engine::Euler(90, 0, 0));
        camera = &eye.AddComponent<engine::Camera>();
        engine::GameObject& box = physicstest::MakeStaticBox(world, "Box", {0, 0, 0}, {2, 1, 2});
        box.AddComponent<PointerLog>(lines);
        world.Frame(physicstest::kStep);
        // The box is 1 high, so y = 0.5 is the centre of its top face, the side the camera sees.
        // Projecting it gives the tests a screen position that doesn't depend on the window's
        // size.
        onBox = Vec2(camera->WorldToScreenPoint({0, 0.5f, 0}));
    }

    // Queues one event and runs one frame to deliver it. Press, Move and Release each cost exactly
    // one frame, which the expected count of drags relies on.
    void Press(const Vec2& at) {
        engine::Input::PushPointerEvent({PointerEvent::Kind::Down, -1, at});
        world.Frame(physicstest::kStep);
    }
    void Move(const Vec2& to) {
        engine::Input::PushPointerEvent({PointerEvent::Kind::Move, -1, to});
        world.Frame(physicstest::kStep);
    }
    void Release(const Vec2& at) {
        engine::Input::PushPointerEvent({PointerEvent::Kind::Up, -1, at});
        world.Frame(physicstest::kStep);
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    Vec2 onBox{0.0f};
    Lines lines;
};

TEST_F(PointerScene, APressOnTheColliderIsFollowedUntilItsRelease) {
    const int x = static_cast<int>(onBox.x);
    // Frame by frame: the press logs "down", the move logs a drag at x + 300, the idle frame
    // repeats that drag because the pointer is still held, the release logs only "up", and the
    // last frame logs nothing.
    Press(onBox);
    Move(onBox + Vec2(300, 0));  // a drag goes on off the box
    world.Frame(physicstest::kStep);
    Release(onBox + Vec2(300, 0));
    world.Frame(physicstest::kStep);
    EXPECT_EQ(lines, (Lines{"down", "drag " + std::to_string(x + 300),
                            "drag " + std::to_string(x + 300), "up"}));
}

TEST_F(PointerScene, APressBesideTheColliderReachesNothing) {
    Press(onBox + Vec2(300, 0));
    // Moving onto the box with the pointer already held must not start a press there; what lay
    // under the pointer when it went down decides.
    Move(onBox);
    Release(onBox);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PointerScene, AWidgetOverTheColliderTakesThePress) {
    int clicks = 0;
    engine::GameObject& canvas = engine::ui::MakeCanvas(world, "Canvas");
    engine::GameObject& button = engine::ui::MakeButton(canvas, "Button", "Go", [&] { ++clicks; });
    // Taking off half of the 200 by 200 size centres the button on onBox, so the press falls on
    // the button and the box at once.
    engine::ui::Layout(button).Place({0, 0}, {200, 200}, onBox - Vec2(100, 100));
    Press(onBox);
    Release(onBox);
    EXPECT_EQ(clicks, 1);
    // The box must miss the release as well as the press, so not even an "up" may appear.
    EXPECT_TRUE(lines.empty());
}

}  // namespace
