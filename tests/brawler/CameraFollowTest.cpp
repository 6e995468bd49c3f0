// The brawler's game camera: it glides after its target with the offset it began with, stands
// still on an axis whose wanted value leaves the bounds, tilts once and resets; made from its
// template it starts behind whichever spawn point the fighter got, and its view (and the
// lobby's) stays sensible on desktop and upright screens.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Application.h"
#include "GameObject.h"
#include "LayoutCheck.h"
#include "World.h"
#include "brawler/ArenaBuilder.h"
#include "brawler/CameraFollow.h"
#include "controls/CameraShake.h"
#include "controls/OrbitCamera.h"
#include "render/Camera.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using GangFighter::CameraFollow;
namespace Arena = GangFighter::Arena;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vec3& got, const Vec3& want, float tolerance, const std::string& what) {
    EXPECT_LE(glm::distance(got, want), tolerance)
        << what << ": (" << got.x << ", " << got.y << ", " << got.z << ") against (" << want.x
        << ", " << want.y << ", " << want.z << ")";
}

// A camera behind and above a target at the origin, inside bounds x -10..10, y 2..20 and
// z -12..12.
class CameraFollowTest : public ::testing::Test {
  protected:
    static constexpr Vec3 kStart{0.0f, 8.0f, -7.0f};
    static constexpr Vec3 kLow{-10.0f, 2.0f, -12.0f};
    static constexpr Vec3 kHigh{10.0f, 20.0f, 12.0f};

    void SetUp() override {
        target.transform().SetPosition({0.0f, 0.0f, 0.0f});
        camera.transform().SetPosition(kStart);
        camera.transform().SetRotation(engine::Euler(46.0f, 0.0f, 0.0f));
        camera.AddComponent<engine::Camera>().fieldOfView = 55.0f;
        follow = &camera.AddComponent<CameraFollow>();
        follow->SetPointsPositions(
            &Marker("minPX", {kLow.x, 0, 0}), &Marker("maxPX", {kHigh.x, 0, 0}),
            &Marker("minPY", {0, kLow.y, 0}), &Marker("maxPY", {0, kHigh.y, 0}),
            &Marker("minPZ", {0, 0, kLow.z}), &Marker("maxPZ", {0, 0, kHigh.z}),
            &Marker("inicialCamPos", kStart));
        follow->SetTarget(&target);
        world.Frame(kFrame);
    }
    GameObject& Marker(const std::string& name, const Vec3& at) {
        GameObject& marker = world.CreateObject(name);
        marker.transform().SetPosition(at);
        return marker;
    }
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    Vec3 at() const { return camera.transform().position(); }
    float fieldOfView() const { return camera.GetComponent<engine::Camera>()->fieldOfView; }

    engine::World world;
    GameObject& target = world.CreateObject("Fighter");
    GameObject& camera = world.CreateObject("CamFollow");
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FollowsInsideTheBoundsKeepingTheStartOffsetReachedSmoothly) {
    EXPECT_EQ(follow->offset, kStart);
    ExpectNear(at(), kStart, 1e-5f, "a still target, a still camera");

    const Vec3 moved{3.0f, 0.5f, 2.0f};
    target.transform().SetPosition(moved);
    const Vec3 wanted = moved + kStart;
    world.Frame(kFrame);
    // Smoothing 5 at 60 frames a second: a twelfth of the gap per frame.
    ExpectNear(at(), kStart + (wanted - kStart) / 12.0f, 1e-4f, "first frame");
    float gap = glm::distance(at(), wanted);
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame(kFrame);
        const float now = glm::distance(at(), wanted);
        ASSERT_LT(now, gap) << "closes in every frame, frame " << frame;
        gap = now;
    }
    ExpectNear(at(), wanted, 1e-3f, "reached");
    EXPECT_EQ(follow->targetCamPos, wanted);

    // A long frame goes the whole way and no further.
    target.transform().SetPosition({-2.0f, 0.0f, 4.0f});
    world.Frame(0.5f);
    ExpectNear(at(), Vec3(-2.0f, 0.0f, 4.0f) + kStart, 1e-4f, "one long frame");
}

TEST_F(CameraFollowTest,
       StandsStillOnAnAxisWhoseWantedValueLeavesTheBoundsAndFollowsWhenItReturns) {
    struct Case {
        const char* name;
        int axis;
        float outside;  // the target's value there, wanting the camera out of the bounds
        float inside;
    };
    const Case cases[] = {
        {"x above", 0, 10.5f, 6.0f},  {"x below", 0, -11.0f, -6.0f}, {"y above", 1, 12.5f, 7.0f},
        {"y below", 1, -6.5f, -3.0f}, {"z above", 2, 19.5f, 15.0f},  {"z below", 2, -5.5f, -4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.transform().SetPosition({0.0f, 0.0f, 0.0f});
        RunFor(3.0f);
        ASSERT_LE(glm::distance(at(), kStart), 1e-3f);
        // Halfway there the target jumps on: the camera stands where it is on that axis,
        // not on the bound, while the other two go on.
        Vec3 place{1.0f, 0.5f, 1.0f};
        place[c.axis] = c.inside;
        target.transform().SetPosition(place);
        for (int i = 0; i < 8; ++i) world.Frame(kFrame);
        const float stood = at()[c.axis];
        ASSERT_NE(stood, kStart[c.axis]);
        place[c.axis] = c.outside;
        target.transform().SetPosition(place);
        RunFor(3.0f);
        EXPECT_EQ(at()[c.axis], stood);
        for (int other = 0; other < 3; ++other)
            if (other != c.axis) {
                EXPECT_NEAR(at()[other], place[other] + kStart[other], 1e-3f);
            }
        place[c.axis] = c.inside;
        target.transform().SetPosition(place);
        RunFor(3.0f);
        ExpectNear(at(), place + kStart, 1e-3f, "follows again");
    }
    // Both bounds count as inside.
    target.transform().SetPosition(kHigh - kStart);
    RunFor(3.0f);
    ExpectNear(at(), kHigh, 1e-3f, "on the upper bounds");
    target.transform().SetPosition(kLow - kStart);
    RunFor(3.0f);
    ExpectNear(at(), kLow, 1e-3f, "on the lower bounds");
}

TEST_F(CameraFollowTest, ChangePerspectiveTiltsOnceAndResetCameraRestores) {
    const engine::Quat start = camera.transform().rotation();
    follow->ChangePerspective();
    follow->ChangePerspective();
    EXPECT_EQ(fieldOfView(), 70.0f);
    world.Frame(kFrame);
    world.Frame(kFrame);
    const engine::Quat tilted = start * engine::AngleAxis(3.0f, engine::kRight);
    EXPECT_NEAR(glm::dot(camera.transform().rotation(), tilted), 1.0f, 1e-6f) << "tilted once";
    EXPECT_LT(camera.transform().forward().y, (start * engine::kForward).y) << "further down";

    follow->ResetCamera();
    world.Frame(kFrame);
    EXPECT_NEAR(glm::dot(camera.transform().rotation(), start), 1.0f, 1e-6f);
    EXPECT_EQ(fieldOfView(), 55.0f);

    // The view button: each press changes, the next one resets; never a second tilt.
    follow->TogglePerspective();
    world.Frame(kFrame);
    EXPECT_TRUE(follow->perspectiveChanged());
    EXPECT_NEAR(glm::dot(camera.transform().rotation(), tilted), 1.0f, 1e-6f);
    EXPECT_EQ(fieldOfView(), 70.0f);
    follow->TogglePerspective();
    world.Frame(kFrame);
    EXPECT_FALSE(follow->perspectiveChanged());
    EXPECT_NEAR(glm::dot(camera.transform().rotation(), start), 1.0f, 1e-6f);
    EXPECT_EQ(fieldOfView(), 55.0f);

    // Without a target it still tilts.
    follow->SetTarget(nullptr);
    follow->ChangePerspective();
    world.Frame(kFrame);
    EXPECT_NEAR(glm::dot(camera.transform().rotation(), tilted), 1.0f, 1e-6f);
}

TEST_F(CameraFollowTest, ANewTargetKeepsTheOffsetAndAGoneTargetLeavesTheCameraStill) {
    GameObject& hips = world.CreateObject("Hips");
    hips.transform().SetPosition({4.0f, 0.3f, 3.0f});
    follow->SetTarget(&hips);
    RunFor(3.0f);
    EXPECT_EQ(follow->offset, kStart);
    ExpectNear(at(), hips.transform().position() + kStart, 1e-3f, "follows the hips");

    const Vec3 stood = at();
    world.Destroy(hips);
    RunFor(0.5f);
    EXPECT_EQ(at(), stood);
}

TEST(CameraFollowStart, ACameraGivenItsTargetLateTakesItsOffsetThenAndOpenBoundsLetItGo) {
    engine::World world;
    GameObject& camera = world.CreateObject("CamFollow");
    camera.transform().SetPosition({1.0f, 9.0f, -6.0f});
    auto& follow = camera.AddComponent<CameraFollow>();
    world.Frame(kFrame);
    ASSERT_EQ(camera.transform().position(), Vec3(1.0f, 9.0f, -6.0f)) << "no target: still";
    GameObject& fighter = world.CreateObject("Fighter");
    fighter.transform().SetPosition({2.0f, 0.0f, 1.0f});
    follow.SetTarget(&fighter);
    EXPECT_EQ(follow.offset, Vec3(-1.0f, 9.0f, -7.0f));
    // No bounds were handed over: every side is open.
    fighter.transform().SetPosition({500.0f, -40.0f, 300.0f});
    for (int i = 0; i < 200; ++i) world.Frame(kFrame);
    ExpectNear(camera.transform().position(), Vec3(499.0f, -31.0f, 293.0f), 1e-2f, "followed");
}

// Made from the arena's template, as the network manager makes it.
class ArenaCamera : public ::testing::Test {
  protected:
    CameraFollow& MakeCamera(GameObject& fighter) {
        GameObject& object =
            world.Instantiate(arena.camFollowPref, arena.inicialCamPos->transform().position(),
                              arena.inicialCamPos->transform().rotation());
        auto* follow = object.GetComponent<CameraFollow>();
        follow->SetPointsPositions(arena.minPX.get(), arena.maxPX.get(), arena.minPY.get(),
                                   arena.maxPY.get(), arena.minPZ.get(), arena.maxPZ.get(),
                                   arena.inicialCamPos.get());
        follow->SetTarget(&fighter);
        arena.lobbyCamera->SetActive(false);
        return *follow;
    }
    GameObject& FighterAt(const Vec3& feet) {
        GameObject& fighter = world.CreateObject("Fighter");
        fighter.transform().SetPosition(feet);
        return fighter;
    }

    engine::World world;
    GangFighter::BrawlerArena arena = GangFighter::BuildArena(world);
};

TEST_F(ArenaCamera, StartsAtOneOffsetBehindEverySpawnPointAndShakesWithoutMovingOff) {
    for (std::size_t i = 0; i < Arena::kSpawnPoints.size(); ++i) {
        SCOPED_TRACE("spawn point " + std::to_string(i));
        GameObject& fighter = FighterAt(Arena::kSpawnPoints[i]);
        CameraFollow& follow = MakeCamera(fighter);
        world.Frame(kFrame);
        EXPECT_EQ(follow.offset, Arena::kCameraOffset);
        ExpectNear(follow.transform().position(), Arena::kSpawnPoints[i] + Arena::kCameraOffset,
                   1e-4f, "behind and above");
        EXPECT_EQ(follow.gameObject().tag, "MainCamera");
        EXPECT_EQ(engine::Camera::main(), follow.GetComponent<engine::Camera>());
        // A hit's shake is drawn only: the camera ends where following puts it.
        auto* shake = follow.GetComponent<engine::CameraShake>();
        ASSERT_NE(shake, nullptr);
        shake->Shake(0.4f, 0.1f);
        for (int f = 0; f < 60; ++f) world.Frame(kFrame);
        EXPECT_FALSE(shake->shaking());
        ExpectNear(follow.transform().position(), Arena::kSpawnPoints[i] + Arena::kCameraOffset,
                   1e-4f, "after the shake");
        world.Destroy(follow.gameObject());
        world.Destroy(fighter);
        world.Frame(kFrame);
    }
}

TEST_F(ArenaCamera, AFighterWalkingToAnyWallOrCornerStaysInSight) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::Screen::SetSize(1280, 720);
    const float reach = Arena::kHalfSize - Arena::kFighterRadius;
    const Vec3 start{0.0f, 0.0f, 1.0f};
    GameObject& fighter = FighterAt(start);
    CameraFollow& follow = MakeCamera(fighter);
    const auto& camera = *follow.GetComponent<engine::Camera>();
    world.Frame(kFrame);
    for (const Vec3& spot : {Vec3(0, 0, -reach), Vec3(0, 0, reach), Vec3(reach, 0, 0),
                             Vec3(-reach, 0, 0), Vec3(-reach, 0, -reach), Vec3(reach, 0, -reach),
                             Vec3(reach, 0, reach), Vec3(-reach, 0, reach)}) {
        SCOPED_TRACE(::testing::Message() << "at " << spot.x << ", " << spot.z);
        // Walks there at a fighter's pace and stands a while, then walks back.
        for (const auto& [from, to] : {std::pair{start, spot}, std::pair{spot, start}}) {
            const int frames = static_cast<int>(glm::distance(from, to) / 3.0f / kFrame);
            for (int f = 1; f <= frames; ++f) {
                fighter.transform().SetPosition(
                    from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames)));
                world.Frame(kFrame);
            }
            for (int f = 0; f < 120; ++f) world.Frame(kFrame);
            if (to != spot) continue;
            const Vec3 eye = follow.transform().position();
            for (int axis : {0, 2}) {
                EXPECT_GE(eye[axis], Arena::kCameraBounds.min[axis] - 1e-4f);
                EXPECT_LE(eye[axis], Arena::kCameraBounds.max[axis] + 1e-4f);
            }
            // Its body from the knees up is on the screen.
            for (const float up : {0.5f, Arena::kFighterHeight}) {
                const Vec3 screen = camera.WorldToScreenPoint(spot + Vec3(0.0f, up, 0.0f));
                EXPECT_GT(screen.z, 0.0f);
                EXPECT_GT(screen.x, 0.0f);
                EXPECT_LT(screen.x, 1280.0f);
                EXPECT_GT(screen.y, 0.0f) << up << " up";
                EXPECT_LT(screen.y, 720.0f) << up << " up";
            }
        }
    }
    engine::Screen::SetSize(width, height);
}

// The screen's size for one test, put back after it.
class ScreenSized : public ::testing::TestWithParam<layoutcheck::ScreenSize> {
  protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
    void TearDown() override { engine::Screen::SetSize(width_, height_); }

    // Where a point lands on the screen, as fractions of its width and height from the top left.
    static engine::Vec2 OnScreen(const engine::Camera& camera, const Vec3& point) {
        const Vec3 screen = camera.WorldToScreenPoint(point);
        EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
        return {screen.x / static_cast<float>(engine::Screen::width()),
                screen.y / static_cast<float>(engine::Screen::height())};
    }

    engine::World world;
    GangFighter::BrawlerArena arena = GangFighter::BuildArena(world);

  private:
    int width_ = engine::Screen::width();
    int height_ = engine::Screen::height();
};

TEST_P(ScreenSized, TheGameCameraShowsTheFighterAndWhatIsInReach) {
    const float aspect =
        static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    for (const Vec3& spawn : {Arena::kSpawnPoints[0], Arena::kSpawnPoints[3]}) {
        GameObject& fighter = world.CreateObject("Fighter");
        fighter.transform().SetPosition(spawn);
        GameObject& object = world.Instantiate(arena.camFollowPref, {}, engine::IdentityRotation());
        object.GetComponent<CameraFollow>()->SetTarget(&fighter);
        world.Frame(kFrame);
        const auto& camera = *object.GetComponent<engine::Camera>();
        const float vertical = camera.verticalFieldOfView(aspect);
        EXPECT_GE(vertical, Arena::kCameraFieldOfView);
        EXPECT_LT(vertical, 90.0f);
        // Feet and head near the middle, a little below it so more shows ahead.
        for (const float height : {0.0f, Arena::kFighterHeight}) {
            const engine::Vec2 p = OnScreen(camera, spawn + Vec3(0.0f, height, 0.0f));
            EXPECT_NEAR(p.x, 0.5f, 0.01f);
            EXPECT_GT(p.y, 0.3f);
            EXPECT_LT(p.y, 0.75f);
        }
        // Tall enough to read: a seventh of a wide screen's height, and on an upright screen,
        // which must show more across, still three quarters of a tenth.
        const float tall = OnScreen(camera, spawn).y -
                           OnScreen(camera, spawn + Vec3(0.0f, Arena::kFighterHeight, 0.0f)).y;
        EXPECT_GT(tall, aspect > 1.0f ? 0.14f : 0.075f);
        // A fighter a hit's reach away on either side, ahead or behind is in sight.
        for (const Vec3& step :
             {Vec3(3.2f, 0, 0), Vec3(-3.2f, 0, 0), Vec3(0, 0, 3.2f), Vec3(0, 0, -3.2f)}) {
            for (const float height : {0.0f, Arena::kFighterHeight}) {
                const engine::Vec2 p = OnScreen(camera, spawn + step + Vec3(0.0f, height, 0.0f));
                EXPECT_GT(p.x, 0.02f) << step.x << ", " << step.z;
                EXPECT_LT(p.x, 0.98f) << step.x << ", " << step.z;
                EXPECT_GT(p.y, 0.02f) << step.x << ", " << step.z;
                EXPECT_LT(p.y, 0.98f) << step.x << ", " << step.z;
            }
        }
        world.Destroy(object);
        world.Destroy(fighter);
        world.Frame(kFrame);
    }
}

TEST_P(ScreenSized, TheLobbyCameraShowsTheArenaAndTheSkyAllTheWayRound) {
    auto& orbit = *arena.lobbyCamera->GetComponent<engine::OrbitCamera>();
    const auto& camera = *arena.lobbyCamera->GetComponent<engine::Camera>();
    for (const float angle : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE("at " + std::to_string(angle) + " degrees");
        orbit.angle = angle;
        orbit.Place();
        // Its middle, every spawn point and its near corners are in the picture.
        std::vector<Vec3> points{Arena::kLobbyCentre, Vec3(0.0f)};
        for (const Vec3& spawn : Arena::kSpawnPoints) points.push_back(spawn);
        for (const Vec3& point : points) {
            const engine::Vec2 p = OnScreen(camera, point);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, 1.0f);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, 1.0f);
        }
        // The horizon straight ahead lies in the upper part of the picture: sky above it.
        const Vec3 ahead = camera.transform().forward();
        const Vec3 horizon =
            camera.transform().position() + glm::normalize(Vec3(ahead.x, 0.0f, ahead.z)) * 900.0f;
        const engine::Vec2 h = OnScreen(camera, horizon);
        EXPECT_GT(h.y, 0.05f);
        EXPECT_LT(h.y, 0.5f);
    }
    // It turns by itself, slowly.
    const Vec3 before = arena.lobbyCamera->transform().position();
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    const float moved = glm::distance(arena.lobbyCamera->transform().position(), before);
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, 4.0f);
    EXPECT_NEAR(glm::distance(Vec3(arena.lobbyCamera->transform().position().x, 0.0f,
                                   arena.lobbyCamera->transform().position().z),
                              Vec3(Arena::kLobbyCentre.x, 0.0f, Arena::kLobbyCentre.z)),
                Arena::kLobbyRadius, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSized, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
