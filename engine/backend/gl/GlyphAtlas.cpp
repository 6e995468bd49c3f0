/*
 * Packs glyph bitmaps into one square texture, row by row on shelves, and remembers where each one
 * went. Get returns the stored entry or rasterises, places and uploads the glyph on first use.
 * When no room is left it sets a flag instead of clearing at once, because quads already queued
 * may still use the current texture coordinates; BeginFrame does the clearing, so those quads must
 * be drawn before it runs.
 */
#include "gl/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace engine::gl {
namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), texture_(MakeTexture()) {
    BindForUpload(texture_.get());
    // Only mip level 0 is ever filled, so the default mipmapped minifying filter would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    EndUpload();
    Clear();
}

void GlyphAtlas::Clear() {
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(size_) * size_, 0);
    BindForUpload(texture_.get());
    // Rows are one byte per pixel with no padding. With GL's default alignment of 4, a row 5
    // pixels wide would be read as 8 bytes and the glyph would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    EndUpload();
    // References handed out by Get end here. The font list is kept, so font indices stay the same.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Clear();
}

std::uint64_t GlyphAtlas::Key(const Font& font, char32_t codePoint, int pixelSize) {
    auto known = std::find(fonts_.begin(), fonts_.end(), &font);
    if (known == fonts_.end()) known = fonts_.insert(fonts_.end(), &font);
    const auto fontIndex = static_cast<std::uint64_t>(known - fonts_.begin());
    // Font index from bit 48, pixel size in bits 32 to 47, code point below. Font 1 at size 24
    // with 'A' (65) gives 0x0001001800000041.
    return (fontIndex << 48) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) | codePoint;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t codePoint, int pixelSize) {
    const std::uint64_t key = Key(font, codePoint, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    // The entry is stored before rasterising, so a blank glyph such as a space stays cached as
    // invisible and is not rasterised again.
    AtlasGlyph& glyph = glyphs_[key];
    const GlyphBitmap bitmap = font.Rasterize(codePoint, static_cast<float>(pixelSize));
    if (bitmap.width == 0 || bitmap.height == 0) return glyph;
    // Starts a new shelf below the tallest glyph of this one. In a 1024 atlas at x = 1010, a glyph
    // 20 wide needs 1031, so it moves to x = 0; after a shelf 30 high at y = 0, the new y is 31.
    if (shelfX_ + bitmap.width + kPadding > size_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kPadding > size_ || bitmap.width + kPadding > size_) {
        // Drawn without this glyph for one frame; the atlas starts over before the next.
        full_ = true;
        glyphs_.erase(key);
        static const AtlasGlyph kMissing{};
        return kMissing;
    }
    BindForUpload(texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, bitmap.width, bitmap.height, GL_RED,
                    GL_UNSIGNED_BYTE, bitmap.coverage.data());
    EndUpload();
    const float atlasSize = static_cast<float>(size_);
    glyph.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top)};
    glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    // The coordinates span the bitmap without its padding: x = 512 and width 32 in a 1024 atlas
    // give 0.5 to 0.53125.
    glyph.uvMin = {static_cast<float>(shelfX_) / atlasSize,
                   static_cast<float>(shelfY_) / atlasSize};
    glyph.uvMax = {static_cast<float>(shelfX_ + bitmap.width) / atlasSize,
                   static_cast<float>(shelfY_ + bitmap.height) / atlasSize};
    glyph.visible = true;
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    // Later insertions do not move elements of an unordered_map, so this reference holds until
    // Clear.
    return glyph;
}

}  // namespace engine::gl
