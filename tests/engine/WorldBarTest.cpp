// The bar over a fighter's head: its fill keeps its left end and shrinks to the right one's
// loss, turns from green to red, never leaves 0 to 1, and the whole bar faces the camera.
#include <gtest/gtest.h>

#include "GameObject.h"
#include "World.h"
#include "render/Camera.h"
#include "render/WorldBar.h"

namespace {

using engine::Vec3;

TEST(WorldBar, TheFillShrinksFromTheRightChangesColourAndFacesTheCamera) {
    engine::World world;
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetRotation(engine::Euler(30.0f, 45.0f, 0.0f));
    engine::GameObject& object = world.CreateObject("Bar");
    auto& bar = object.AddComponent<engine::WorldBar>();
    const float left = [&] {
        const engine::Transform& fill = bar.fill()->transform();
        return fill.localPosition.x - fill.localScale.x * 0.5f;
    }();

    const struct {
        float asked, shown;
    } cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.1f, 0.1f}, {1.7f, 1.0f}, {-2.0f, 0.0f}};
    float lastWidth = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        bar.SetFraction(c.asked);
        EXPECT_FLOAT_EQ(bar.fraction(), c.shown);
        const engine::Transform& fill = bar.fill()->transform();
        if (c.shown > 0.0f) {
            EXPECT_NEAR(fill.localPosition.x - fill.localScale.x * 0.5f, left, 1e-5f);
            EXPECT_TRUE(bar.fill()->enabled);
        } else {
            EXPECT_FALSE(bar.fill()->enabled) << "an empty bar shows no sliver";
        }
        EXPECT_EQ(bar.fill()->material.color, bar.ColorAt(c.shown));
        if (c.asked <= 1.0f && c.asked > 0.0f) {
            EXPECT_LT(fill.localScale.x, lastWidth);
            lastWidth = fill.localScale.x;
        }
    }
    EXPECT_EQ(bar.ColorAt(1.0f), bar.fullColor);
    EXPECT_EQ(bar.ColorAt(0.5f), bar.halfColor);
    EXPECT_EQ(bar.ColorAt(0.0f), bar.emptyColor);

    world.Frame(0.02f);
    const engine::Quat facing = object.transform().rotation();
    EXPECT_GT(std::abs(glm::dot(facing, cameraObject.transform().rotation())), 0.9999f);
}

}  // namespace
