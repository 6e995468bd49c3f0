// Camera shake: the camera moves about its place while it is drawn, less and less, and ends
// exactly where it stands; game code never sees the shake.
#include <gtest/gtest.h>

#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "World.h"
#include "controls/CameraShake.h"
#include "render/Camera.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Where game code finds the camera during a frame.
class Watcher : public engine::Component {
  public:
    std::vector<Vec3> seen;
    void Update() override { seen.push_back(transform().position()); }
    void LateUpdate() override { seen.push_back(transform().position()); }
};

// Moves the camera a little every frame, as a follow camera does.
class Drifter : public engine::Component {
  public:
    void LateUpdate() override { transform().localPosition += Vec3(0.013f, -0.007f, 0.002f); }
};

struct ShakenCamera {
    explicit ShakenCamera(bool drifting) {
        camera.transform().localPosition = start;
        camera.AddComponent<engine::Camera>();
        if (drifting) camera.AddComponent<Drifter>();
        watcher = &camera.AddComponent<Watcher>();
        shake = &camera.AddComponent<engine::CameraShake>();
    }
    const Vec3 start{1.25f, 2.5f, -10.1f};
    engine::World world;
    engine::GameObject& camera = world.CreateObject("Main Camera");
    Watcher* watcher = nullptr;
    engine::CameraShake* shake = nullptr;
};

TEST(CameraShake, ShakesLessAndLessThenStandsExactlyWhereItWas) {
    ShakenCamera c(false);
    c.world.Frame(kFrame);
    c.shake->Shake(0.5f, 0.2f);
    std::vector<float> offsets;
    while (c.shake->shaking()) {
        c.world.Frame(kFrame);
        offsets.push_back(glm::length(c.camera.transform().position() - c.start));
        ASSERT_LT(offsets.size(), 60u) << "a half-second shake ended";
    }
    ASSERT_GE(offsets.size(), 25u);
    for (float offset : offsets) EXPECT_LE(offset, 0.2f + 1e-5f);
    float early = 0, late = 0;
    for (size_t i = 0; i < 8; ++i) {
        early += offsets[i];
        late += offsets[offsets.size() - 1 - i];
    }
    EXPECT_GT(early, 0.8f) << "it shakes hard at first";
    EXPECT_LT(late, early * 0.35f) << "and dies down";
    // Game code saw the camera at its place in every frame.
    for (const Vec3& seen : c.watcher->seen) EXPECT_EQ(seen, c.start);
    c.world.Frame(kFrame);
    EXPECT_EQ(c.camera.transform().position(), c.start);
    EXPECT_EQ(c.shake->drawnOffset(), Vec3(0.0f));
}

TEST(CameraShake, AMovingCameraEndsWhereItWouldHaveBeenWithoutTheShake) {
    ShakenCamera still(true);
    ShakenCamera shaken(true);
    for (ShakenCamera* c : {&still, &shaken}) c->world.Frame(kFrame);
    shaken.shake->Shake(0.3f, 0.5f);
    for (int frame = 0; frame < 40; ++frame) {
        for (ShakenCamera* c : {&still, &shaken}) c->world.Frame(kFrame);
    }
    EXPECT_FALSE(shaken.shake->shaking());
    EXPECT_EQ(shaken.camera.transform().position(), still.camera.transform().position());
    EXPECT_EQ(shaken.watcher->seen, still.watcher->seen);
}

TEST(CameraShake, ANewShakeReplacesTheLastAndNothingIsLeftWhenTheShakerGoes) {
    ShakenCamera c(false);
    c.shake->Shake(5.0f, 0.1f);
    c.world.Frame(kFrame);
    c.shake->Shake(0.1f, 0.1f);  // the short one replaces the long one
    for (int frame = 0; frame < 8; ++frame) c.world.Frame(kFrame);
    EXPECT_FALSE(c.shake->shaking());
    EXPECT_EQ(c.camera.transform().position(), c.start);

    c.shake->Shake(0.0f, 1.0f);  // no time: nothing
    c.world.Frame(kFrame);
    EXPECT_EQ(c.camera.transform().position(), c.start);

    c.shake->Shake(1.0f, 0.4f);
    c.world.Frame(kFrame);
    EXPECT_NE(c.camera.transform().position(), c.start);
    c.world.Destroy(*c.shake);
    c.world.Frame(kFrame);
    EXPECT_EQ(c.camera.transform().position(), c.start);
    c.world.Frame(kFrame);
    EXPECT_EQ(c.camera.transform().position(), c.start);
}

}  // namespace
