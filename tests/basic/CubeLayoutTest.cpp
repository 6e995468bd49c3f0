// The cube demo's screen at desktop and phone sizes: its hint and every status line fit, and the
// camera keeps the whole ground in sight between the status line and the hint.
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "CubeTestSupport.h"
#include "GameObject.h"
#include "LayoutCheck.h"
#include "Transform.h"
#include "World.h"
#include "basic/CubeScene.h"
#include "log/Log.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace {

// The longest texts the status line shows, one of each kind.
const char* const kStatusTexts[] = {
    "Looking for a game\u2026 asked the network 12 times",
    "The host left the game: looking for a new one...",
    "Found a game: joining\u2026",
    "No game found: hosting one\u2026",
    "No network: join a local network to play",
};

class CubeLayoutTest : public ::testing::TestWithParam<layoutcheck::ScreenSize> {
  protected:
    CubeLayoutTest() {
        engine::Log::SetQuiet(true);
        BasicDemo::BuildCubeScene(world);
        world.Frame(cubetest::kFrame);
    }
    ~CubeLayoutTest() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetQuiet(false);
    }

    engine::Rect RectOf(const char* name) {
        const engine::GameObject* object = world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::RectTransform>()->screenRect()
                      : engine::Rect{};
    }

    cubetest::LoopbackNetwork network_;
    engine::World world;
};

TEST_P(CubeLayoutTest, HintAndEveryStatusFit) {
    const layoutcheck::ScreenSize size = GetParam();
    engine::Screen::SetSize(size.width, size.height);
    world.Frame(cubetest::kFrame);
    engine::GameObject* status = world.Find("txtStatus");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->activeSelf()) << "shown while the device has no cube";
    for (const char* text : kStatusTexts) {
        SCOPED_TRACE(text);
        status->GetComponent<engine::Text>()->text = text;
        for (const std::string& problem : layoutcheck::LayoutProblems(world))
            ADD_FAILURE() << problem;
    }
}

TEST_P(CubeLayoutTest, TheWholeGroundIsInSightBetweenTheStatusAndTheHint) {
    const layoutcheck::ScreenSize size = GetParam();
    engine::Screen::SetSize(size.width, size.height);
    world.Frame(cubetest::kFrame);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::GameObject* surface = world.Find("Surface");
    ASSERT_NE(surface, nullptr);
    // The plane is one unit square before its scale.
    const float halfX = surface->transform().localScale.x / 2.0f;
    const float halfZ = surface->transform().localScale.z / 2.0f;
    const float top = RectOf("txtStatus").y + RectOf("txtStatus").height;
    const float bottom = RectOf("ControlsHint").y;
    for (const float x : {-halfX, halfX}) {
        for (const float z : {-halfZ, halfZ}) {
            SCOPED_TRACE("corner " + std::to_string(x) + ", " + std::to_string(z));
            const engine::Vec3 at = camera->WorldToScreenPoint({x, 0.0f, z});
            EXPECT_GT(at.z, 0.0f) << "behind the camera";
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LE(at.x, static_cast<float>(size.width));
            EXPECT_GE(at.y, top) << "under the status line";
            EXPECT_LE(at.y, bottom) << "under the hint";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CubeLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
