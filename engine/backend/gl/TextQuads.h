#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gl/GlyphAtlas.h"
#include "gl/QuadBatch.h"
#include "render/Font.h"

namespace engine::gl {

// Where a laid-out text goes: layout pixel (x, y) lands at origin + right * x + down * y.
struct TextPlacement {
    glm::vec3 origin{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 down{0.0f, 1.0f, 0.0f};
    // Horizontal offset of each line inside the block (for centred or right-aligned text).
    float alignment = 0.0f;  // 0 left, 0.5 centre, 1 right
    float blockWidth = 0.0f;
};

// Adds one glyph quad per visible glyph of the layout, rasterised at `pixelSize`.
void AddTextQuads(QuadBatch& batch, GlyphAtlas& atlas, const Font& font, const TextLayout& layout,
                  int pixelSize, const TextPlacement& placement, const glm::vec4& color);

}  // namespace engine::gl
