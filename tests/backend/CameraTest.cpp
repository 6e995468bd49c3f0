// Camera conversions between the world and the screen, without a window.
#include <string>

#include <gtest/gtest.h>

#include "Application.h"
#include "World.h"
#include "render/Camera.h"

namespace engine {
namespace {

// Projects points to the screen and back with cameras placed in a small world. SetUp fixes the
// screen at 1280 by 720 before each test, since the conversions depend on that shared size, and
// this makes (640, 360) the centre. MakeCamera adds the camera object to the fixture's world and
// by default gives it the tag that Camera::main looks for first.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }

    Camera& MakeCamera(Vec3 position, Quat rotation = IdentityRotation(),
                       const char* tag = "MainCamera") {
        GameObject& object = world_.CreateObject("Camera");
        object.tag = tag;
        object.transform().localPosition = position;
        object.transform().localRotation = rotation;
        return object.AddComponent<Camera>();
    }

    World world_;
};

// Compares component by component with an absolute tolerance, because projecting and inverting
// leave small rounding errors.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointsAheadLandOnTheScreenWithRightAndUpKept) {
    Camera& camera = MakeCamera({0, 0, -10});
    // The camera stands 10 units behind the origin and looks along positive z. The third value is
    // the distance ahead in world units, 10 here, and not a depth between 0 and 1.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {640, 360, 10}, 1e-3f);
    const Vec3 right = camera.WorldToScreenPoint({1, 0, 0});
    const Vec3 up = camera.WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 640);
    EXPECT_NEAR(right.y, 360, 1e-3f);
    EXPECT_LT(up.y, 360) << "screen y grows downwards";
    // 60 degrees of vertical view: the top edge at 10 units is tan(30) * 10 up.
    const Vec3 top = camera.WorldToScreenPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 0});
    // The point is about 5.77 units up, half the height seen at that distance, so it lands on the
    // first row of the screen.
    EXPECT_NEAR(top.y, 0.0f, 0.01f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    // Turned about two axes and moved off centre, so a swapped axis or a wrong sign cannot cancel
    // out.
    Camera& camera = MakeCamera({3, 4, -8}, Euler(20, -15, 0));
    for (const Vec3 point : {Vec3(0, 0, 0), Vec3(2, -1, 5), Vec3(-4, 3, 1)}) {
        const Vec3 screen = camera.WorldToScreenPoint(point);
        // The screen point still carries its distance, without which a pixel would stand for a
        // whole ray and not for one point.
        ExpectNear(camera.ScreenToWorldPoint(screen), point, 1e-3f);
    }
    // The projection is changed on the same camera, and the next conversion must already use it.
    camera.projection = Camera::Projection::Orthographic;
    const Vec3 screen = camera.WorldToScreenPoint({1, 2, 3});
    ExpectNear(camera.ScreenToWorldPoint(screen), {1, 2, 3}, 1e-3f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.projection = Camera::Projection::Orthographic;
    camera.orthographicSize = 5;
    // Size 5 shows 10 units from top to bottom, so the top row is 5 units above the axis. The
    // distance of 10 leads from z = -10 to z = 0.
    ExpectNear(camera.ScreenToWorldPoint({640, 0, 10}), {0, 5, 0}, 1e-3f);
    // The width follows from the aspect ratio: 5 * 1280 / 720 is about 8.89 units to the right of
    // the centre.
    ExpectNear(camera.ScreenToWorldPoint({1280, 720, 10}), {5 * 1280.0f / 720.0f, -5, 0}, 1e-3f);
}

TEST_F(CameraTest, RayThroughTheCentreFollowsTheViewAxis) {
    Camera& camera = MakeCamera({0, 5, 0}, Euler(90, 0, 0));  // looking straight down
    const Ray ray = camera.ScreenPointToRay({640, 360});
    ExpectNear(ray.direction, {0, -1, 0}, 1e-4f);
    // The ray starts on the near plane and not at the camera, so its origin is already lower by
    // that distance.
    EXPECT_NEAR(ray.origin.y, 5 - camera.nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera({0, 0, 0}, IdentityRotation(), "Untagged");
    // Without a tagged camera, an active one with another tag is good enough.
    EXPECT_EQ(Camera::main(), &other);
    Camera& tagged = MakeCamera({0, 0, 0});
    // The tag decides here, not the order of creation: the tagged camera was made second.
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
}

// A camera that must keep a play area in sight widens its view on a narrow screen only: the
// edge of what the landscape screen shows stays on screen when the window stands upright.
TEST_F(CameraTest, ANarrowScreenWidensTheViewToKeepTheSidesInSight) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.minHorizontalFieldOfView = 90.0f;
    const Vec3 sideEdge{9.5f, 0.0f, 0.0f};  // just inside 90 degrees across, at 10 units
    struct Case {
        int width, height;
        bool widened;
    };
    for (const Case c : {Case{1280, 720, false}, Case{405, 720, true}, Case{720, 1280, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(camera.verticalFieldOfView(camera.aspect()) > camera.fieldOfView, c.widened);
        const Vec3 onScreen = camera.WorldToScreenPoint(sideEdge);
        EXPECT_GE(onScreen.x, 0.0f);
        EXPECT_LE(onScreen.x, static_cast<float>(c.width));
    }
}

}  // namespace
}  // namespace engine
