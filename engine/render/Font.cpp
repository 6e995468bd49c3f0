/*
 * Turns UTF-8 text into wrapped glyph positions and single glyphs into coverage masks, on top of
 * stb_truetype. The constructor parses the font and keeps its vertical metrics in unscaled font
 * units; the queries multiply them by the scale for the requested size, so one Font serves many
 * sizes. Measure is LayOut without a width limit, and LayOut builds its lines from LineHeight,
 * Ascent and Advance.
 */
#include "render/Font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <stb_truetype.h>

#include "render/FontData.h"
#include "render/Utf8.h"

namespace engine {

struct Font::Metrics {
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

const Font& Font::Default() {
    static const Font font(EmbeddedSansFont());
    return font;
}

const Font& Font::Bold() {
    static const Font font(EmbeddedBoldFont());
    return font;
}

// stb_truetype keeps a pointer into the font bytes instead of copying them, so their memory has to
// outlive the Font.
Font::Font(std::span<const unsigned char> fontFile) : metrics_(std::make_unique<Metrics>()) {
    const int offset = stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (fontFile.size() < 12 || offset < 0 ||
        stbtt_InitFont(&metrics_->info, fontFile.data(), offset) == 0) {
        throw std::runtime_error("not a TrueType font (" + std::to_string(fontFile.size()) +
                                 " bytes)");
    }
    stbtt_GetFontVMetrics(&metrics_->info, &metrics_->ascent, &metrics_->descent,
                          &metrics_->lineGap);
}

// Defined here, where Metrics is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

float Font::Ascent(float size) const {
    return metrics_->ascent * metrics_->Scale(size);
}

float Font::Descent(float size) const {
    return metrics_->descent * metrics_->Scale(size);
}

float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds the part below the baseline: ascent 1900,
    // descent -500 and gap 0 in a 2048-unit em give 2400 * 16 / 2048 = 18.75 pixels at size 16.
    return (metrics_->ascent - metrics_->descent + metrics_->lineGap) * metrics_->Scale(size);
}

// A code point the font lacks maps to glyph 0 and takes that glyph's width.
float Font::Advance(char32_t codePoint, float size) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&metrics_->info, static_cast<int>(codePoint), &advance,
                               &leftBearing);
    return advance * metrics_->Scale(size);
}

glm::vec2 Font::Measure(std::string_view utf8, float size) const {
    return LayOut(utf8, size).size;
}

TextLayout Font::LayOut(std::string_view utf8, float size, float maxWidth) const {
    const std::u32string text = DecodeUtf8(utf8);
    TextLayout layout;
    layout.lineHeight = LineHeight(size);
    const float ascent = Ascent(size);
    // lineWidths holds line + 1 entries throughout, so empty text still yields one line of width 0
    // and full height.
    layout.lineWidths.push_back(0.0f);

    int line = 0;
    float penX = 0.0f;
    auto newLine = [&] {
        ++line;
        penX = 0.0f;
        layout.lineWidths.push_back(0.0f);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'\n') {
            newLine();
            ++i;
            continue;
        }
        // Take one word (or one space) at a time so a wrap happens between words.
        std::size_t end = i + 1;
        if (text[i] != U' ') {
            while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
        }
        float wordWidth = 0.0f;
        for (std::size_t k = i; k < end; ++k) wordWidth += Advance(text[k], size);
        // penX > 0 keeps an overlong word on the line it starts instead of leaving an empty line
        // before it, and means that glyphs has a last entry to read.
        if (maxWidth > 0.0f && penX > 0.0f && penX + wordWidth > maxWidth) {
            // The space before a wrap takes no room when the line is aligned.
            const PlacedGlyph& last = layout.glyphs.back();
            // With 10-pixel glyphs and maxWidth 50, "aaa bbb" has width 40 after the space; bbb
            // would reach 70, so the line shrinks back to the space's pen at 30.
            if (last.line == line && last.codePoint == U' ') {
                layout.lineWidths[static_cast<std::size_t>(line)] = last.pen.x;
            }
            newLine();
            // A space that itself overflows is dropped, so that it does not indent the next line.
            if (text[i] == U' ') {
                ++i;
                continue;
            }
        }
        for (std::size_t k = i; k < end; ++k) {
            const float baseline = ascent + static_cast<float>(line) * layout.lineHeight;
            layout.glyphs.push_back({text[k], line, {penX, baseline}});
            penX += Advance(text[k], size);
        }
        layout.lineWidths[static_cast<std::size_t>(line)] = penX;
        i = end;
    }
    layout.size.x = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    layout.size.y = static_cast<float>(layout.lineWidths.size()) * layout.lineHeight;
    return layout;
}

GlyphBitmap Font::Rasterize(char32_t codePoint, float size) const {
    GlyphBitmap glyph;
    const float scale = metrics_->Scale(size);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&metrics_->info, static_cast<int>(codePoint), scale, scale, &x0,
                                &y0, &x1, &y1);
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.left = x0;
    glyph.top = y0;
    // A glyph without ink, such as a space, returns with empty coverage.
    if (glyph.width == 0 || glyph.height == 0) return glyph;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    stbtt_MakeCodepointBitmap(&metrics_->info, glyph.coverage.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, static_cast<int>(codePoint));
    return glyph;
}

}  // namespace engine
