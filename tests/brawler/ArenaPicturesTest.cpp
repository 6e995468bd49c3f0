// The arena drawn through a real GL context at a desktop and an upright phone size, from the
// game camera behind a fighter at a spawn point and from the lobby's turning camera: sky,
// tiled floor, stone walls, wooden crates and grass each take their share of the picture. The
// frames are kept beside the test as screenshots to look at.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameObject.h"
#include "OffscreenFrame.h"
#include "World.h"
#include "brawler/ArenaBuilder.h"
#include "brawler/CameraFollow.h"
#include "figure/Figure.h"

namespace {

using engine::Vec3;
using engine::testing::FramePixels;
using engine::testing::Rgb;
namespace Arena = GangFighter::Arena;

// The arena's surfaces as the light leaves them: told apart by hue, whatever their shading.
enum class Surface { Sky, Floor, Stone, Wood, Grass, Other };
constexpr std::array<const char*, 6> kSurfaceNames{"sky",  "floor", "stone",
                                                   "wood", "grass", "other"};

Surface SurfaceOf(Rgb c) {
    if (c.b > c.r + 40 && c.b > c.g + 10 && c.b > 170) return Surface::Sky;
    if (c.g > c.r + 12 && c.g > c.b + 12) return Surface::Grass;
    const int warmth = c.r - c.b;
    if (warmth > 90 && c.g - c.b > 30 && c.r - c.g > 30) return Surface::Wood;
    if (warmth > 30 && c.r > 150 && c.r - c.g < 30) return Surface::Floor;
    if (warmth >= 0 && warmth <= 30 && c.r > 80 && c.r < 235) return Surface::Stone;
    return Surface::Other;
}

struct Shares {
    std::array<float, 6> of{};
    float operator[](Surface s) const { return of[static_cast<int>(s)]; }
};

Shares SharesOf(const FramePixels& frame) {
    Shares shares;
    int count = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            shares.of[static_cast<int>(SurfaceOf(frame.At(x, y)))] += 1.0f;
            ++count;
        }
    for (float& share : shares.of) share /= static_cast<float>(count);
    return shares;
}

std::ostream& operator<<(std::ostream& out, const Shares& shares) {
    for (std::size_t i = 0; i < shares.of.size(); ++i)
        out << kSurfaceNames[i] << " " << shares.of[i] << "  ";
    return out;
}

struct SizeCase {
    int width;
    int height;
};

class ArenaPictures : public engine::testing::OffscreenTest,
                      public ::testing::WithParamInterface<SizeCase> {
  protected:
    void SetUp() override { Open(0, GetParam().width, GetParam().height); }

    // Three fighters in the three looks: one on the first spawn point, two near the middle.
    engine::GameObject& AddFighters() {
        const std::array<Vec3, 3> places{Arena::kSpawnPoints[0], Vec3(-6.0f, 0.0f, -3.0f),
                                         Vec3(-3.0f, 0.0f, 0.5f)};
        const std::array<float, 3> turns{20.0f, 200.0f, 250.0f};
        engine::GameObject* first = nullptr;
        for (int look = 0; look < 3; ++look) {
            engine::GameObject& fighter = world.CreateObject("Fighter" + std::to_string(look));
            fighter.transform().SetPosition(places[look]);
            fighter.transform().SetRotation(engine::Euler(0.0f, turns[look], 0.0f));
            engine::BuildHumanoid(fighter, look);
            if (!first) first = &fighter;
        }
        return *first;
    }

    FramePixels Shoot(const std::string& what) {
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
        const std::string name = "brawler_arena_" + what + "_" + std::to_string(GetParam().width) +
                                 "x" + std::to_string(GetParam().height) + ".png";
        std::string error;
        EXPECT_TRUE(platform_->SaveScreenshot(world, name, error)) << error;
        return {platform_->frameWidth(), platform_->frameHeight(), platform_->ReadFramePixels()};
    }

    engine::World world;
    GangFighter::BrawlerArena arena = GangFighter::BuildArena(world);
};

TEST_P(ArenaPictures, TheGameCameraShowsTheFloorWallsAndCratesAroundTheFighter) {
    engine::GameObject& fighter = AddFighters();
    arena.lobbyCamera->SetActive(false);
    engine::GameObject& camera =
        world.Instantiate(arena.camFollowPref, arena.inicialCamPos->transform().position(),
                          engine::IdentityRotation());
    camera.GetComponent<GangFighter::CameraFollow>()->SetTarget(&fighter);
    const FramePixels frame = Shoot("game");
    ASSERT_EQ(frame.width, GetParam().width);
    const Shares shares = SharesOf(frame);
    SCOPED_TRACE(::testing::Message() << shares);
    // Looking down on the floor: it fills most of the picture, walls and crates show, the sky
    // shows only beyond the far wall if at all.
    EXPECT_GT(shares[Surface::Floor], 0.40f);
    // Upright, the near camera's narrow view reaches the side wall only far ahead.
    const bool upright = GetParam().height > GetParam().width;
    EXPECT_GT(shares[Surface::Stone], upright ? 0.008f : 0.03f);
    EXPECT_GT(shares[Surface::Wood], 0.01f);
    EXPECT_LT(shares[Surface::Sky], 0.15f);
    EXPECT_LT(shares[Surface::Other], 0.25f);
}

TEST_P(ArenaPictures, TheLobbyCameraShowsTheWholeArenaUnderTheSky) {
    AddFighters();
    const FramePixels frame = Shoot("lobby");
    ASSERT_EQ(frame.width, GetParam().width);
    const Shares shares = SharesOf(frame);
    SCOPED_TRACE(::testing::Message() << shares);
    EXPECT_GT(shares[Surface::Sky], 0.10f);
    EXPECT_GT(shares[Surface::Grass], 0.05f);
    EXPECT_GT(shares[Surface::Floor], 0.08f);
    EXPECT_GT(shares[Surface::Stone], 0.03f);
    EXPECT_GT(shares[Surface::Wood], 0.005f);
    EXPECT_LT(shares[Surface::Other], 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArenaPictures,
                         ::testing::Values(SizeCase{1280, 720}, SizeCase{405, 720}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
