// Measuring, laying out and rasterising text with the built-in font, and reading UTF-8.
#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/Utf8.h"

namespace engine {
namespace {

// Checks the built-in fonts through Measure, LayOut and Rasterize, and the UTF-8 helpers on good
// and broken bytes. Sizes are mostly compared with other measurements of the same font and not
// with fixed pixel numbers, so the tests do not depend on the exact shapes of the letters.
TEST(FontTest, MeasureGrowsWithTextAndSize) {
    const Font& font = Font::Default();
    EXPECT_EQ(font.Measure("", 20).x, 0.0f);
    // An empty text has no width but keeps the height of one line.
    EXPECT_FLOAT_EQ(font.Measure("", 20).y, font.LineHeight(20));
    EXPECT_GT(font.Measure("ab", 20).x, font.Measure("a", 20).x);
    // Width grows in step with size, give or take one unit.
    EXPECT_NEAR(font.Measure("Hello", 40).x, 2.0f * font.Measure("Hello", 20).x, 1.0f);
    EXPECT_GT(font.Measure("Play", 20).x, 0.0f);
}

TEST(FontTest, NewLinesStackLinesAndTheWidestCounts) {
    const Font& font = Font::Default();
    const glm::vec2 two = font.Measure("wide line\nx", 20);
    EXPECT_FLOAT_EQ(two.y, 2.0f * font.LineHeight(20));
    // The width is that of the longest line, not the sum of the lines.
    EXPECT_FLOAT_EQ(two.x, font.Measure("wide line", 20).x);
}

TEST(FontTest, LayoutWrapsAtSpacesToFitTheWidth) {
    const Font& font = Font::Default();
    const std::string text = "PLEASE CONNECT TO A WIFI NETWORK";
    // Just enough for the first two words. What remains, "TO A WIFI NETWORK", is wider than that,
    // so at least three lines are needed.
    const float width = font.Measure("PLEASE CONNECT", 20).x + 1.0f;
    const TextLayout layout = font.LayOut(text, 20, width);
    ASSERT_GE(layout.lineWidths.size(), 3u);
    for (float lineWidth : layout.lineWidths) EXPECT_LE(lineWidth, width);
    // Every letter is still there, only the spaces at the breaks may go.
    std::size_t letters = 0;
    for (const PlacedGlyph& glyph : layout.glyphs) letters += glyph.codePoint != U' ' ? 1 : 0;
    // 6 + 7 + 2 + 1 + 4 + 7 letters in the six words. Spaces are left out of the count because a
    // break may swallow them.
    EXPECT_EQ(letters, 27u);
}

TEST(FontTest, AWordLongerThanTheWidthStaysWhole) {
    // Lines break only at spaces, so a single word may be wider than the limit of 30 and still
    // stays on one line.
    const TextLayout layout = Font::Default().LayOut("Incomprehensibilities", 20, 30);
    EXPECT_EQ(layout.lineWidths.size(), 1u);
}

TEST(FontTest, RasterisedGlyphHasInkAndSpaceHasNone) {
    const Font& font = Font::Default();
    const GlyphBitmap a = font.Rasterize(U'A', 32);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.height, 0);
    EXPECT_LT(a.top, 0) << "capitals sit above the baseline";
    int ink = 0;
    // Coverage runs from 0 to 255, so this counts the pixels that are more than half covered and
    // ignores faint edges.
    for (std::uint8_t coverage : a.coverage) ink += coverage > 128 ? 1 : 0;
    EXPECT_GT(ink, 20);
    // A space has a width when measured but no pixels, so code that draws glyphs must cope with an
    // empty bitmap.
    EXPECT_EQ(font.Rasterize(U' ', 32).coverage.size(), 0u);
    EXPECT_GT(Font::Bold().Measure("Bold", 20).x, font.Measure("Bold", 20).x);
}

TEST(FontTest, BytesThatAreNoFontAreRejected) {
    // The 61 bytes not listed are zero.
    const unsigned char junk[64] = {1, 2, 3};
    EXPECT_THROW(Font{std::span<const unsigned char>(junk)}, std::runtime_error);
}

struct Utf8Case {
    std::string bytes;
    std::u32string decoded;
};

// A broken sequence becomes one U+FFFD here, even when it spans several bytes: the overlong pair
// gives one, and so do the three surrogate bytes. Decoding resumes at the first byte that does not
// belong to it, so the "z" after a sequence cut short is kept.
TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    const Utf8Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\xB1", U"\U0001F3B1"},
        {"a\xFFz", U"a\uFFFDz"},      // a byte that starts nothing
        {"\xC3", U"\uFFFD"},          // cut short at the end
        {"\xC0\xAF", U"\uFFFD"},      // overlong form of '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate half
        {"\xE2\x82z", U"\uFFFDz"},    // cut short before an ASCII letter
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.bytes;
}

// The result is the number of bytes to remove from the end: 4 for a character of four bytes, 0 for
// an empty text. A stray continuation byte counts as 1, so deleting it leaves the "a" before it
// untouched.
TEST(Utf8Test, LastCodePointLengthForBackspace) {
    EXPECT_EQ(LastCodePointLength(""), 0u);
    EXPECT_EQ(LastCodePointLength("ab"), 1u);
    EXPECT_EQ(LastCodePointLength("a\xC3\xA9"), 2u);
    EXPECT_EQ(LastCodePointLength("\xF0\x9F\x8E\xB1"), 4u);
    EXPECT_EQ(LastCodePointLength("a\x80"), 1u);  // a stray continuation byte
}

}  // namespace
}  // namespace engine
