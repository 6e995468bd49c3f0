// The brawler's screens drawn through a real GL context at a desktop and an upright phone size:
// the lobby, the character choice, the new-game screen and a fight's screen, each in its colours
// where its widgets stand. The frames are kept beside the test as screenshots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "OffscreenFrame.h"
#include "World.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerScreens.h"
#include "brawler/BrawlerTheme.h"
#include "brawler/ButtonChooseManager.h"
#include "ui/RectTransform.h"

namespace {

using engine::testing::Rgb;

struct SizeCase {
    int width;
    int height;
};

Rgb RgbOf(engine::Color c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

bool Near(Rgb got, Rgb want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

class BrawlerScreenPictures : public engine::testing::OffscreenTest,
                              public ::testing::WithParamInterface<SizeCase> {
  protected:
    void SetUp() override { Open(0, GetParam().width, GetParam().height); }

    engine::testing::FramePixels Shoot(engine::World& world, const std::string& screen) {
        world.Frame(1.0f / 60.0f);
        const engine::testing::FramePixels frame = Draw(world);
        const std::string name = "brawler_" + screen + "_" + std::to_string(GetParam().width) +
                                 "x" + std::to_string(GetParam().height) + ".png";
        std::string error;
        EXPECT_TRUE(platform_->SaveScreenshot(world, name, error)) << error;
        return frame;
    }
};

// The colour drawn at a point inside a widget, `fx` and `fy` of the way across it.
Rgb At(const engine::testing::FramePixels& frame, engine::World& world, const char* widget,
       float fx, float fy) {
    const engine::GameObject* object = world.Find(widget);
    EXPECT_NE(object, nullptr) << widget;
    if (!object) return {-1, -1, -1};
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    return frame.At(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
}

TEST_P(BrawlerScreenPictures, EachScreenShowsItsControlsInTheirColours) {
    engine::World world;
    GangFighter::CanvasManager& screens = GangFighter::BuildBrawlerScreens(world);
    screens.SetStatusText("------- server is running -------");

    struct Check {
        const char* screen;
        const char* widget;
        float fx, fy;
        engine::Color colour;
    };
    const Check checks[] = {
        {"lobby", "NewGame", 0.04f, 0.5f, GangFighter::kFightButton},
        {"choose_character", "selected2", 0.5f, 0.01f, GangFighter::kGold},
        {"new_game", "StartServer", 0.04f, 0.5f, GangFighter::kFightButton},
        {"game", "healthSlider", 0.1f, 0.5f, GangFighter::kHealthHigh},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.screen);
        screens.OpenScreen(check.screen);
        if (std::string_view(check.screen) == "choose_character")
            GangFighter::ButtonChooseManager::instance->ChooseCharacter(2);
        if (std::string_view(check.screen) == "game") {
            screens.ShowHealth(70, 100);
            screens.ShowMessage("Bartholomew knocked out Maximilian");
        }
        const engine::testing::FramePixels frame = Shoot(world, check.screen);
        ASSERT_EQ(frame.width, GetParam().width);
        std::set<int> colours;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) {
                const Rgb c = frame.At(x, y);
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 60u) << "not blank";
        const Rgb got = At(frame, world, check.widget, check.fx, check.fy);
        EXPECT_TRUE(Near(got, RgbOf(check.colour), 16)) << check.widget << ": " << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrawlerScreenPictures,
                         ::testing::Values(SizeCase{1280, 720}, SizeCase{405, 720}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
