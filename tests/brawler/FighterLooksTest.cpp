// The three fighters in their looks, another knocked out as a ragdoll with its "KO" label, the
// name labels and the health bars, drawn offscreen through real OpenGL: each shows in its
// colours where it stands. The frame is kept as an artifact (the test's temporary folder) for
// a look, never compared as a golden image.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "FighterFixture.h"
#include "OffscreenFrame.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/RagDollManager.h"
#include "figure/FigureLooks.h"
#include "figure/Ragdoll.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/ShapeObject.h"
#include "render/WorldBar.h"

namespace {

using engine::Vec3;
using engine::testing::FramePixels;
using engine::testing::Rgb;

constexpr int kFrameWidth = 960;
constexpr int kFrameHeight = 540;

class FighterLooks : public engine::testing::OffscreenTest {
  protected:
    void SetUp() override { Open(4, kFrameWidth, kFrameHeight); }
};

Rgb ToRgb(const engine::Color& c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

// The pixels of a square of `half` pixels about a screen point.
struct Box {
    int x0, y0, x1, y1;
};
Box Around(const engine::Camera& camera, const Vec3& world, int half) {
    const Vec3 at = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return {std::max(0, x - half), std::max(0, y - half), std::min(kFrameWidth, x + half),
            std::min(kFrameHeight, y + half)};
}

int Near(const FramePixels& frame, const Box& box, Rgb c, int tolerance) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = frame.At(x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++n;
        }
    }
    return n;
}

// Which look's shirt the pixels of a box are closest to in hue, light and shade aside: each
// pixel votes for the shirt whose colour, scaled to the pixel's brightness, is nearest.
int ShirtOf(const FramePixels& frame, const Box& box) {
    std::array<int, GangFighter::kLookCount> votes{};
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = frame.At(x, y);
            const float pSum = static_cast<float>(p.r + p.g + p.b) + 1.0f;
            int best = -1;
            float bestGap = 0.02f;  // grey floor and sky vote for nothing
            for (int look = 0; look < GangFighter::kLookCount; ++look) {
                const engine::Color s =
                    engine::FigureLookAt(GangFighter::kLooks[look].figureLook).shirt;
                const float sSum = s.r + s.g + s.b;
                const float dr = p.r / pSum - s.r / sSum, dg = p.g / pSum - s.g / sSum,
                            db = p.b / pSum - s.b / sSum;
                const float gap = dr * dr + dg * dg + db * db;
                if (gap < bestGap) bestGap = gap, best = look;
            }
            if (best >= 0) ++votes[static_cast<std::size_t>(best)];
        }
    }
    int winner = -1, most = 20;  // at least a few pixels of shirt
    for (int look = 0; look < GangFighter::kLookCount; ++look)
        if (votes[static_cast<std::size_t>(look)] > most)
            most = votes[static_cast<std::size_t>(look)], winner = look;
    return winner;
}

TEST_F(FighterLooks, ThreeLooksARagdollWithItsLabelNamesAndHealthBarsShowInTheirColours) {
    fightertest::Floor floor(false);
    engine::World& world = floor.world;
    engine::CreateShapeObject(world, "Ground", engine::MeshShape::Box,
                              engine::Color::Rgb(120, 124, 130), Vec3(0.0f, -0.5f, 0.0f),
                              Vec3(40.0f, 1.0f, 40.0f));
    engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition(Vec3(0.0f, 2.6f, -6.0f));
    eye.transform().SetRotation(engine::Euler(12.0f, 0.0f, 0.0f));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.0f;
    camera.backgroundColor = engine::Color::Rgb(150, 190, 230);
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    const engine::Quat facingCamera = engine::AngleAxis(180.0f, engine::kUp);
    const struct {
        const char* name;
        float x;
        int look;
        float health;
    } standing[] = {
        {"Knight", -2.2f, 0, 100.0f}, {"Rogue", 0.0f, 1, 40.0f}, {"Warrior", 2.2f, 2, 70.0f}};
    for (const auto& s : standing) {
        auto& fighter = floor.Fighter(s.name, Vec3(s.x, 0.0f, 0.0f), false, s.look);
        fighter.transform().SetRotation(facingCamera);
        fighter.Set3DName(s.name);
    }
    auto& lying = floor.Fighter("Lying", Vec3(1.2f, 0.0f, 2.5f), false, 2);
    auto& knockOut = fightertest::Floor::HealthOf(lying);
    for (int i = 0; i < 3; ++i) knockOut.TakeDamage();
    floor.Seconds(1.6f);
    ASSERT_TRUE(knockOut.onRagdollAnim);
    for (const auto& s : standing) {
        auto* fighter = GangFighter::FighterRoster::Of(world).Find(s.name);
        fightertest::Floor::HealthOf(*fighter).TakeDamage(static_cast<int>(s.health));
    }
    floor.Steps(2);

    const FramePixels frame = Draw(world);
    const std::string path = ::testing::TempDir() + "brawler_fighters.png";
    std::string error;
    EXPECT_TRUE(platform_->SaveScreenshot(world, path, error)) << error;
    std::cout << "frame kept at " << path << "\n";

    for (const auto& s : standing) {
        SCOPED_TRACE(s.name);
        const Vec3 feet(s.x, 0.0f, 0.0f);
        EXPECT_EQ(ShirtOf(frame, Around(camera, feet + Vec3(0.0f, 1.2f, 0.0f), 14)), s.look);
        EXPECT_GT(Near(frame, Around(camera, feet + Vec3(0.0f, GangFighter::kNameHeight, 0.0f), 30),
                       {255, 255, 255}, 40),
                  15)
            << "the name";
        engine::WorldBar probe;
        const Rgb fill = ToRgb(probe.ColorAt(s.health / 100.0f));
        EXPECT_GT(
            Near(frame, Around(camera, feet + Vec3(0.0f, GangFighter::kHealthBarHeight, 0.0f), 30),
                 fill, 12),
            40)
            << "the bar at " << s.health;
    }
    GangFighter::RagDollManager* ragdoll = knockOut.thirdPersonRagDoll.get();
    ASSERT_NE(ragdoll, nullptr);
    const Vec3 hips = ragdoll->HipsPosition();
    EXPECT_LT(hips.y, 0.5f) << "it lies down";
    const Vec3 chest = ragdoll->model->boneObject(engine::Bone::Chest)->transform().position();
    EXPECT_EQ(ShirtOf(frame, Around(camera, chest, 12)), 2) << "in its look";
    EXPECT_GT(Near(frame, Around(camera, hips + Vec3(0.0f, ragdoll->labelHeight, 0.0f), 30),
                   {255, 115, 20}, 45),
              25)
        << "the KO label";
}

}  // namespace
