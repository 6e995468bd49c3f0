// Pictures drawn in code: shapes land where asked, with soft edges and nothing outside.
#include <gtest/gtest.h>

#include "render/Picture.h"

namespace engine {
namespace {

const Color kWhite{1, 1, 1, 1};

TEST(PictureTest, StartsFilledAndIgnoresPixelsOutside) {
    Picture picture(4, 3, Color{0, 0, 1, 1});
    // Three rows of four pixels with four channels each make 48 values, so the size counts
    // channels, not pixels.
    EXPECT_EQ(picture.Pixels().size(), 4u * 3u * 4u);
    EXPECT_EQ(picture.GetPixel(3, 2), (Color{0, 0, 1, 1}));
    const auto version = picture.Version();
    // Columns run from 0 to 3, so -1 and 4 are the nearest misses on either side.
    picture.SetPixel(-1, 0, kWhite);
    picture.SetPixel(4, 0, kWhite);
    EXPECT_EQ(picture.GetPixel(-1, 0).a, 0.0f);
    picture.SetPixel(1, 1, kWhite);
    EXPECT_EQ(picture.GetPixel(1, 1), kWhite);
    EXPECT_GT(picture.Version(), version) << "a change must reach the GPU copy";
}

TEST(PictureTest, RejectsEmptySizes) {
    EXPECT_THROW(Picture(0, 5), std::invalid_argument);
    EXPECT_THROW(Picture(5, -1), std::invalid_argument);
}

TEST(PictureTest, CircleCoversItsInsideWithASoftEdge) {
    Picture picture(64, 64);
    picture.FillCircle({32, 32}, 20, kWhite);
    EXPECT_EQ(picture.GetPixel(32, 32), kWhite);
    // The rim's top is at y = 32 - 20 = 12. Row 13 lies 18 to 19 units above the centre and is
    // fully covered, while row 10 starts 21 units above it.
    EXPECT_EQ(picture.GetPixel(32, 13).a, 1.0f);  // just inside the top
    EXPECT_EQ(picture.GetPixel(2, 2).a, 0.0f);
    EXPECT_EQ(picture.GetPixel(32, 10).a, 0.0f);  // just outside
    // Somewhere on the rim the coverage is partial.
    bool partial = false;
    // Row 20 cuts the rim near x = 16 and x = 48, since 20² - 12² = 16². The whole row is scanned
    // so that the test need not know which pixels the soft edge falls on.
    for (int x = 0; x < 64; ++x) {
        const float a = picture.GetPixel(x, 20).a;
        partial |= a > 0.0f && a < 1.0f;
    }
    EXPECT_TRUE(partial);
}

TEST(PictureTest, RingIsHollow) {
    Picture picture(64, 64);
    // The radius is the outer one and the width grows inwards, so the band runs from 18 to 24. A
    // band centred on 24 would reach 27 and colour row 5, which must stay clear.
    picture.DrawRing({32, 32}, 24, 6, kWhite);
    EXPECT_EQ(picture.GetPixel(32, 32).a, 0.0f);
    EXPECT_EQ(picture.GetPixel(32, 32 - 21).a, 1.0f);  // in the band
    EXPECT_EQ(picture.GetPixel(32, 32 - 27).a, 0.0f);  // outside
}

TEST(PictureTest, ThickLineCoversItsLengthOnly) {
    Picture picture(64, 64);
    picture.DrawLine({10, 10}, {54, 54}, 6, kWhite);
    EXPECT_EQ(picture.GetPixel(32, 32).a, 1.0f);
    EXPECT_EQ(picture.GetPixel(54, 10).a, 0.0f);
    // The cap reaches 3 units past the end, half the width; this pixel is about 8.5 away.
    EXPECT_EQ(picture.GetPixel(60, 60).a, 0.0f);  // beyond the round cap
}

TEST(PictureTest, RoundedRectLeavesItsCornersOpen) {
    Picture picture(40, 40);
    picture.FillRoundedRect({0, 0}, {40, 40}, 12, kWhite);
    EXPECT_EQ(picture.GetPixel(20, 20).a, 1.0f);
    EXPECT_EQ(picture.GetPixel(20, 0).a, 1.0f);
    EXPECT_EQ(picture.GetPixel(0, 0).a, 0.0f);

    Picture outline(40, 40);
    outline.DrawRoundedRectOutline({0, 0}, {40, 40}, 8, 3, kWhite);
    EXPECT_EQ(outline.GetPixel(20, 1).a, 1.0f);
    EXPECT_EQ(outline.GetPixel(20, 20).a, 0.0f);
}

TEST(PictureTest, HalfTransparentPaintBlendsOverWhatIsThere) {
    Picture picture(8, 8, Color{1, 0, 0, 1});
    // Source-over blending gives 0.5 of the blue plus 0.5 of the red, and alpha 0.5 + 1 * 0.5 = 1.
    picture.FillRect({0, 0}, {8, 8}, Color{0, 0, 1, 0.5f});
    const Color mixed = picture.GetPixel(4, 4);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_EQ(mixed.a, 1.0f);
}

}  // namespace
}  // namespace engine
