// The 2D follow camera: it glides after its target and never shows what lies outside the
// level's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "controls/FollowCamera2D.h"
#include "render/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Drives the follow camera with whole world frames and compares where it ends with positions
// worked out by hand. The fixture holds camera, lens and target in one world; its Run moves the
// target, steps the world and asserts on each frame what must hold throughout, while the tests
// choose the motion and check the end. The perspective test builds its own world and snaps the
// camera into place without running a frame.
constexpr float kFrame = 1.0f / 60.0f;

class FollowCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        camera.transform().localPosition = {0, 0, -10};
        lens.projection = engine::Camera::Projection::Orthographic;
        lens.orthographicSize = 2.0f;  // a view 7.11 by 4 units
        follow.SetTarget(&target.transform());
        Bounds({-10, -5}, {10, 5});
    }
    // Keeps a copy of the limits it hands to the camera, so Run checks the view against the same
    // numbers. Changing the bounds through the camera directly would leave Run checking old ones.
    void Bounds(Vec2 min, Vec2 max) {
        low = min;
        high = max;
        follow.SetBounds(min, max);
    }
    Vec2 HalfView() const { return {lens.orthographicSize * lens.aspect(), lens.orthographicSize}; }
    // Runs frames while the target moves at `velocity`, checking the view against the bounds.
    void Run(float seconds, Vec3 velocity = Vec3(0.0f)) {
        // Rounds because the float division can land just under a whole number, and truncation
        // would then drop a frame; 0.1 seconds gives 6 frames.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int frame = 0; frame < frames; ++frame) {
            // The target moves before the frame, so the camera has its new place to follow in that
            // same frame.
            target.transform().localPosition += velocity * kFrame;
            const Vec3 before = camera.transform().position();
            world.Frame(kFrame);
            const Vec3 now = camera.transform().position();
            const Vec2 half = HalfView();
            for (int axis = 0; axis < 2; ++axis) {
                // Bounds narrower than the view cannot meet both checks below: a 7.11-unit view
                // has no place inside 6 units.
                if (high[axis] - low[axis] < 2.0f * half[axis]) continue;  // centred instead
                ASSERT_GE(now[axis] - half[axis], low[axis] - 1e-4f) << "axis " << axis;
                ASSERT_LE(now[axis] + half[axis], high[axis] + 1e-4f) << "axis " << axis;
            }
            ASSERT_EQ(now.z, -10.0f) << "it keeps its depth";
            // Grows over all Run calls of one test, so a single check at the end covers the whole
            // course.
            largestStep = std::max(largestStep, glm::length(now - before));
        }
    }

    engine::World world;
    engine::GameObject& camera = world.CreateObject("Main Camera");
    engine::Camera& lens = camera.AddComponent<engine::Camera>();
    engine::FollowCamera2D& follow = camera.AddComponent<engine::FollowCamera2D>();
    engine::GameObject& target = world.CreateObject("Player");
    Vec2 low{0.0f}, high{0.0f};
    float largestStep = 0.0f;
};

TEST_F(FollowCamera, GlidesAfterTheTargetAndCatchesUpWhenItStops) {
    target.transform().localPosition = {2, 1, 0};
    Run(0.1f);
    EXPECT_GT(camera.transform().position().x, 0.1f);
    EXPECT_LT(camera.transform().position().x, 1.5f) << "it glides, it does not jump";
    Run(2.0f);
    EXPECT_NEAR(camera.transform().position().x, 2.0f, 0.01f);
    EXPECT_NEAR(camera.transform().position().y, 1.0f, 0.01f);
    Run(1.0f, {3, 0, 0});  // walking right
    Run(2.0f);
    EXPECT_NEAR(camera.transform().position().x, 5.0f, 0.01f);
    // A jump straight to the first target would be a step of about 2.24 units; the walk itself
    // moves the target 0.05 a frame.
    EXPECT_LT(largestStep, 0.2f);
}

TEST_F(FollowCamera, StopsAtTheLevelsEdgesAndFollowsAgainInside) {
    // Half the view is 2 * 1280 / 720 = 3.56 units wide, so the camera's centre stops at about
    // 6.44 while the target walks on to 24.
    const float rightmost = 10.0f - HalfView().x;
    Run(6.0f, {4, 0, 0});  // out past the right edge
    EXPECT_NEAR(camera.transform().position().x, rightmost, 1e-3f);
    Run(3.0f, {0, -4, 0});  // and down through the floor
    EXPECT_NEAR(camera.transform().position().y, -5.0f + HalfView().y, 1e-3f);
    target.transform().localPosition = {-3, 0, 0};
    Run(3.0f);
    EXPECT_NEAR(camera.transform().position().x, -3.0f, 0.01f);
    EXPECT_NEAR(camera.transform().position().y, 0.0f, 0.01f);
}

TEST_F(FollowCamera, ALevelSmallerThanTheViewIsCentredAndACameraOutsideComesIn) {
    Bounds({-2, 0}, {4, 20});  // narrower than the 7.1-unit view
    // Run checks the y axis from its first frame, so the camera must be back inside after one
    // frame rather than glide in from 40.
    camera.transform().localPosition = {40, 40, -10};
    target.transform().localPosition = {3.5f, 10, 0};
    Run(3.0f);
    // The middle of -2 and 4, although the target stands at 3.5.
    EXPECT_NEAR(camera.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.transform().position().y, 10.0f, 0.01f);
}

TEST_F(FollowCamera, WithoutATargetItStaysAndAGoneTargetIsLetGo) {
    target.transform().localPosition = {3, 2, 0};
    follow.SnapToTarget();
    EXPECT_EQ(camera.transform().position(), Vec3(3, 2, -10));
    world.Destroy(target);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_EQ(follow.target(), nullptr);
    EXPECT_EQ(camera.transform().position(), Vec3(3, 2, -10));
}

TEST(FollowCameraPerspective, KeepsWhatItSeesOfTheTargetsPlaneInsideTheBounds) {
    engine::Screen::SetSize(1280, 720);
    engine::World world;
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.transform().localPosition = {0, 0, -10};
    engine::Camera& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = 60.0f;
    auto& follow = camera.AddComponent<engine::FollowCamera2D>();
    engine::GameObject& target = world.CreateObject("Player");
    target.transform().localPosition = {100, 0, 0};
    follow.SetTarget(&target.transform());
    follow.SetBounds({-20, -10}, {20, 10});
    follow.SnapToTarget();
    // Half of the 60-degree angle at a distance of 10 gives 5.77 units up and, at 16:9, 10.26
    // sideways, so the camera stops near 9.74 although its target is at 100.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera.transform().position().x, 20.0f - halfHeight * lens.aspect(), 1e-3f);
}

}  // namespace
