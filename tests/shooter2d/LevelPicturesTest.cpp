// The level drawn through a real GL context at a desktop and an upright phone size, as the
// lobby shows it: sky above, ground below, the solid pieces over the backdrop with their
// outlines. The frames are kept beside the test as screenshots to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameObject.h"
#include "OffscreenFrame.h"
#include "World.h"
#include "render/Camera.h"
#include "shooter2d/LevelBuilder.h"
#include "shooter2d/ShooterCamera.h"

namespace {

using engine::Vec2;
namespace Level = Shooter2D::Level;

using engine::testing::Rgb;

bool Near(Rgb got, Rgb want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

struct SizeCase {
    int width;
    int height;
};

class LevelPictures : public ::testing::TestWithParam<SizeCase> {
  protected:
    void SetUp() override {
        engine::SdlPlatformOptions options;
        options.offscreen = true;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.audio = false;
        options.framesPerSecond = -1;
        try {
            platform_ = std::make_unique<engine::SdlPlatform>(options);
        } catch (const std::exception& failure) {
            GTEST_SKIP() << "no offscreen OpenGL context can be made here: " << failure.what();
        }
    }

    std::unique_ptr<engine::SdlPlatform> platform_;
};

TEST_P(LevelPictures, TheLobbyViewShowsSkyGroundAndOutlinedPieces) {
    engine::World world;
    const Shooter2D::ShooterLevel level = Shooter2D::BuildLevel(world);
    Shooter2D::ShooterCamera& camera = Shooter2D::CreateShooterCamera(world, level.bounds);
    world.Frame(1.0f / 60.0f);
    const std::string name = "shooter_level_" + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ".png";
    std::string error;
    ASSERT_TRUE(platform_->SaveScreenshot(world, name, error)) << error;
    const engine::testing::FramePixels frame{platform_->frameWidth(), platform_->frameHeight(),
                                             platform_->ReadFramePixels()};
    ASSERT_EQ(frame.width, GetParam().width);
    const engine::Camera& lens = *camera.GetComponent<engine::Camera>();
    const auto pixel = [&](Vec2 place) {
        const engine::Vec3 screen = lens.WorldToScreenPoint({place.x, place.y, 0.0f});
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        const bool inside = x >= 0 && y >= 0 && x < frame.width && y < frame.height;
        EXPECT_TRUE(inside) << place.x << ", " << place.y << " is out of the picture";
        return inside ? frame.At(x, y) : Rgb{-1, -1, -1};
    };

    // Not blank: the gradients and pieces give many colours.
    std::set<int> colours;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4) {
            const Rgb c = frame.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u);

    const Rgb sky = frame.At(frame.width / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "a blue sky above: " << sky;
    const Rgb soil = pixel({0.0f, Level::kGroundTop - 0.9f});
    EXPECT_TRUE(Near(soil, {124, 84, 58}, 12)) << "soil below: " << soil;
    const Rgb grass = pixel({0.0f, Level::kGroundTop - 0.3f});
    EXPECT_TRUE(Near(grass, {92, 150, 70}, 12)) << "grass on the ground: " << grass;

    const Level::Box middle = Level::kPlatforms.back();
    const Rgb stone = pixel({middle.Centre().x, middle.min.y + 0.12f});
    EXPECT_TRUE(Near(stone, {112, 118, 146}, 12)) << "the platform over the sky: " << stone;
    const Rgb edge = pixel({middle.Centre().x, middle.min.y - 0.035f});
    EXPECT_TRUE(Near(edge, {38, 30, 40}, 24)) << "its outline: " << edge;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelPictures,
                         ::testing::Values(SizeCase{1280, 720}, SizeCase{405, 720}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
