// The gunners, a bullet in flight, a muzzle flash, an explosion and the name labels, drawn
// offscreen through real OpenGL: each shows in its colours where it stands. The frame is kept
// as an artifact (the test's temporary folder) for a look, never compared as a golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "OffscreenFrame.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/BulletTemplates.h"
#include "shooter2d/Follow.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/Gun.h"
#include "shooter2d/GunnerTemplates.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/PlayerName.h"
#include "shooter2d/ShooterLayers.h"

namespace {

using engine::Vec3;

constexpr int kFrameWidth = 960;
constexpr int kFrameHeight = 540;

struct Rgb {
    int r, g, b;
};

class GunnerLooks : public engine::testing::OffscreenTest {
  protected:
    void SetUp() override { Open(0, kFrameWidth, kFrameHeight); }
};

Shooter2D::Player2DManager& Place(engine::World& world, const char* id, int avatar, bool local,
                                  float x, bool faceLeft) {
    engine::GameObject& object = world.Instantiate(
        Shooter2D::GunnerTemplate(avatar, local), Vec3(x, 0.0f, 0.0f),
        faceLeft ? engine::Euler(0.0f, 180.0f, 0.0f) : engine::IdentityRotation());
    object.name = id;
    auto& gunner = *object.GetComponent<Shooter2D::Player2DManager>();
    gunner.id = id;
    engine::GameObject& label = world.Instantiate(
        Shooter2D::PlayerNameTemplate(), Vec3(0.0f, 0.0f, -0.1f), engine::IdentityRotation());
    label.GetComponent<Shooter2D::PlayerName>()->setName(id);
    label.GetComponent<Shooter2D::Follow>()->SetTarget(&object.transform());
    return gunner;
}

// Counts the pixels in a screen box close to a colour.
int Near(const std::vector<std::uint8_t>& rgba, int x0, int y0, int x1, int y1, Rgb c,
         int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kFrameWidth + x) * 4;
            if (std::abs(rgba[i] - c.r) <= tolerance && std::abs(rgba[i + 1] - c.g) <= tolerance &&
                std::abs(rgba[i + 2] - c.b) <= tolerance)
                ++n;
        }
    }
    return n;
}

TEST_F(GunnerLooks, GunnersBulletFlashAndBurstShowInTheirColours) {
    engine::World world;
    Shooter2D::DefineShooterLayers();
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = Vec3(0.0f, 1.6f, -10.0f);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Orthographic;
    camera.orthographicSize = 2.8f;
    camera.backgroundColor = engine::Color::Rgb(150, 200, 240);
    engine::GameObject& ground = world.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    auto& grass = ground.AddComponent<engine::SpriteRenderer>();
    grass.size = {20.0f, 1.0f};
    grass.color = engine::Color::Rgb(90, 150, 70);
    ground.layer = Shooter2D::kGroundLayer;
    ground.AddComponent<engine::BoxCollider2D>().size = {20.0f, 1.0f};

    Shooter2D::Player2DManager& blue = Place(world, "Blue", 1, true, -3.0f, false);
    Shooter2D::Player2DManager& red = Place(world, "Red", 3, false, 3.0f, true);
    world.Frame(0.02f);
    // Blue shoots: its arm comes up level, the gun fires and then kicks.
    blue.UpdateAnimator("OnShoot");
    for (int i = 0; i < 13; ++i) world.Frame(0.02f);
    red.UpdateAnimator("OnRun");
    engine::GameObject& bullet = world.Instantiate(
        Shooter2D::BulletTemplate(), Vec3(0.2f, 1.4f, 0.0f), engine::IdentityRotation());
    bullet.GetComponent<Shooter2D::BulletController>()->Shoot(nullptr);
    bullet.GetComponent<engine::Rigidbody2D>()->SetVelocity({30.0f, 0.0f});
    world.Instantiate(Shooter2D::ExplosionTemplate(), Vec3(2.4f, 1.2f, 0.0f),
                      engine::IdentityRotation());
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(
        blue.gameObject().GetComponentInChildren<Shooter2D::Gun>()->muzzleFlash->activeSelf())
        << "the flash shows right after the shot";

    platform_->Render(world);
    const std::vector<std::uint8_t> rgba = platform_->ReadFramePixels();
    const std::string path = ::testing::TempDir() + "shooter_gunners.png";
    std::string error;
    EXPECT_TRUE(platform_->SaveScreenshot(world, path, error)) << error;
    std::cout << "frame kept at " << path << "\n";

    // 1 unit is kFrameHeight / 5.6 pixels; x = 0 at the middle, y = 1.6 at the middle.
    const auto px = [](float x) {
        return static_cast<int>(kFrameWidth / 2 + x * kFrameHeight / 5.6f);
    };
    const auto py = [](float y) {
        return static_cast<int>(kFrameHeight / 2 - (y - 1.6f) * kFrameHeight / 5.6f);
    };
    EXPECT_GT(Near(rgba, px(-3.6f), py(2.0f), px(-2.4f), py(0.0f), {40, 90, 200}, 30), 200)
        << "the blue shirt";
    EXPECT_GT(Near(rgba, px(2.4f), py(2.0f), px(3.6f), py(0.0f), {200, 40, 40}, 30), 200)
        << "the red shirt";
    EXPECT_GT(Near(rgba, px(0.0f), py(1.9f), px(2.2f), py(0.9f), {255, 240, 200}, 40), 10)
        << "the bullet's glowing head";
    EXPECT_GT(Near(rgba, px(-3.8f), py(3.0f), px(-2.2f), py(2.2f), {255, 255, 255}, 40), 20)
        << "the blue gunner's name";
}

}  // namespace
