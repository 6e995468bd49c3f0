// The shooter's camera at desktop and phone sizes: it follows the local gunner wherever it
// goes without ever showing what lies outside the level, shows about 16 to 20 units across on a
// desktop window and a sensible slice upright, and looks at the level's middle in the lobby.
#include <gtest/gtest.h>

#include <string>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "render/Camera.h"
#include "shooter2d/LevelBuilder.h"
#include "shooter2d/ShooterCamera.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace Level = Shooter2D::Level;

constexpr float kFrame = 1.0f / 60.0f;

struct ScreenCase {
    int width;
    int height;
    float minWidth;  // units across the view, at least and at most
    float maxWidth;
};

const ScreenCase kScreens[] = {
    {1280, 720, 16.0f, 20.0f},
    {1920, 1080, 16.0f, 20.0f},
    // Upright: the level's whole height, and still a few gunners' widths across.
    {405, 720, 8.0f, 12.0f},
    {720, 1280, 8.0f, 12.0f},
};

struct View {
    Vec2 min;
    Vec2 max;
};

View ViewOf(const engine::Camera& camera) {
    const Vec2 centre = Vec2(camera.transform().position());
    const Vec2 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    return {centre - half, centre + half};
}

void ExpectInside(const View& view, const Level::Box& bounds, const std::string& where) {
    constexpr float kSlack = 1e-3f;
    EXPECT_GE(view.min.x, bounds.min.x - kSlack) << where;
    EXPECT_GE(view.min.y, bounds.min.y - kSlack) << where;
    EXPECT_LE(view.max.x, bounds.max.x + kSlack) << where;
    EXPECT_LE(view.max.y, bounds.max.y + kSlack) << where;
}

bool Shows(const View& view, Vec2 point) {
    return point.x >= view.min.x && point.x <= view.max.x && point.y >= view.min.y &&
           point.y <= view.max.y;
}

class ShooterCameraAt : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    engine::World world;
    Shooter2D::ShooterLevel level = Shooter2D::BuildLevel(world);
    Shooter2D::ShooterCamera& camera = Shooter2D::CreateShooterCamera(world, level.bounds);
    engine::Camera& lens = *camera.GetComponent<engine::Camera>();
};

TEST_P(ShooterCameraAt, ShowsTheLevelsMiddleInTheLobbyAtTheWantedWidth) {
    world.Frame(kFrame);
    EXPECT_EQ(lens.projection, engine::Camera::Projection::Orthographic);
    EXPECT_EQ(camera.gameObject().tag, "MainCamera");
    EXPECT_LT(camera.transform().position().z, 0.0f) << "in front of the level, looking along +z";
    const View view = ViewOf(lens);
    const float across = view.max.x - view.min.x;
    EXPECT_GE(across, GetParam().minWidth);
    EXPECT_LE(across, GetParam().maxWidth);
    EXPECT_NEAR((view.min.x + view.max.x) * 0.5f, 0.0f, 1e-3f);
    ExpectInside(view, level.bounds, "lobby");
    // The middle platform shows from the lobby.
    EXPECT_TRUE(Shows(view, level.platforms.back()->transform().position()));
}

TEST_P(ShooterCameraAt, FollowsTheGunnerEverywhereWithoutLeavingTheLevel) {
    engine::GameObject& gunner = world.CreateObject("Gunner");
    const Vec3 start = level.spawnPoints[0]->transform().position();
    gunner.transform().SetPosition(start);
    camera.Follow(&gunner.transform());
    ExpectInside(ViewOf(lens), level.bounds, "snapped to spawn point 0");
    EXPECT_TRUE(Shows(ViewOf(lens), Vec2(start) + Vec2{0.0f, 1.0f})) << "at once";

    // A run to each end and back, a climb to the top and a fall below the ground.
    const Vec2 stops[] = {{Level::kMinX, 0.0f}, {Level::kMaxX, 0.0f}, {0.0f, 4.4f},
                          {0.0f, 12.0f},        {0.0f, -6.0f},        Vec2(start)};
    Vec2 at = Vec2(start);
    for (const Vec2 stop : stops) {
        // There, then two seconds more for the view to settle.
        for (int settle = 120; settle > 0; settle -= at == stop ? 1 : 0) {
            const Vec2 toGo = stop - at;
            const float step = 8.0f * kFrame;
            at = glm::length(toGo) <= step ? stop : at + glm::normalize(toGo) * step;
            gunner.transform().SetPosition({at.x, at.y, 0.0f});
            world.Frame(kFrame);
            ExpectInside(ViewOf(lens), level.bounds,
                         "on the way to " + std::to_string(stop.x) + ", " + std::to_string(stop.y));
            if (HasFailure()) return;
        }
        // Settled: a gunner inside the level stays in view.
        if (stop.y >= Level::kGroundTop && stop.y < level.bounds.max.y - Level::kGunnerHeight) {
            EXPECT_TRUE(Shows(ViewOf(lens), stop + Vec2{0.0f, 1.0f})) << stop.x << ", " << stop.y;
        }
    }

    camera.ShowLobby();
    world.Frame(kFrame);
    const View lobby = ViewOf(lens);
    EXPECT_NEAR((lobby.min.x + lobby.max.x) * 0.5f, 0.0f, 1e-3f) << "back to the middle";
    ExpectInside(lobby, level.bounds, "lobby again");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShooterCameraAt, ::testing::ValuesIn(kScreens),
                         [](const auto& screen) {
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

}  // namespace
