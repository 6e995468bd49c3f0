#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One glyph's coverage mask, 0..255 per pixel, rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left column
    int top = 0;   // from the baseline to the bitmap's top row (negative: above the baseline)
    std::vector<std::uint8_t> coverage;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    int line = 0;
    glm::vec2 pen{0.0f};  // on the baseline, relative to the text block's top-left corner
};

// Glyph positions of a text block whose lines start at x = 0; the caller aligns each line
// by its width.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0.0f;
    glm::vec2 size{0.0f};
};

// A TrueType font for measuring and rasterising text; sizes are in pixels per em.
class Font {
  public:
    // The sans-serif font built into the program.
    static const Font& Default();
    static const Font& Bold();

    // The bytes must outlive the font. Throws std::runtime_error when they are no font.
    explicit Font(std::span<const unsigned char> fontFile);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t codePoint, float size) const;

    // Width of the widest line and height of all lines ('\n' starts a line).
    glm::vec2 Measure(std::string_view utf8, float size) const;
    // With maxWidth > 0, lines break at spaces so that they fit (a longer word stays whole).
    TextLayout LayOut(std::string_view utf8, float size, float maxWidth = 0.0f) const;
    GlyphBitmap Rasterize(char32_t codePoint, float size) const;

  private:
    struct Metrics;
    std::unique_ptr<Metrics> metrics_;
};

}  // namespace engine
