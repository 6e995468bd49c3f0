#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "gl/GlHandle.h"
#include "render/Font.h"

namespace engine::gl {

// Where one rasterised glyph sits in the atlas, in pixels relative to its pen position.
struct AtlasGlyph {
    glm::vec2 offset{0.0f};  // top-left corner from the pen (y down)
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    bool visible = false;  // false for spaces and glyphs that did not fit
};

// One single-channel texture holding every glyph drawn so far, per font and pixel size.
// Glyphs are rasterised on first use; when the atlas fills up it starts over at the next frame.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 1024);

    const AtlasGlyph& Get(const Font& font, char32_t codePoint, int pixelSize);
    GLuint texture() const { return texture_.get(); }
    // Call between frames: empties a full atlas so this frame's glyphs find room.
    void BeginFrame();

  private:
    std::uint64_t Key(const Font& font, char32_t codePoint, int pixelSize);
    void Clear();

    std::vector<const Font*> fonts_;  // a font's index goes into its glyphs' keys
    int size_;
    Texture texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine::gl
