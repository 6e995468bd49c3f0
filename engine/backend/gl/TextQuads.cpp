/*
 * Queues one textured quad per visible glyph of a laid-out text. Positions are worked out in
 * layout pixels, then carried into the target space by the placement's right and down vectors,
 * each the step for one pixel.
 */
#include "gl/TextQuads.h"

#include <cmath>

namespace engine::gl {

void AddTextQuads(QuadBatch& batch, GlyphAtlas& atlas, const Font& font, const TextLayout& layout,
                  int pixelSize, const TextPlacement& placement, const glm::vec4& color) {
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = atlas.Get(font, placed.codePoint, pixelSize);
        if (!glyph.visible) continue;
        const float lineWidth = layout.lineWidths[static_cast<std::size_t>(placed.line)];
        // Alignment 0 starts the line at the block's left edge and 1 ends it at the right; a 120
        // wide line in a 200 wide block at 0.5 starts at 40.
        const float lineStart = (placement.blockWidth - lineWidth) * placement.alignment;
        // Whole pixels keep screen text sharp; 3D text is scaled anyway.
        const float left = std::round(lineStart + placed.pen.x) + glyph.offset.x;
        const float top = std::round(placed.pen.y) + glyph.offset.y;
        const glm::vec3 topLeft = placement.origin + placement.right * left + placement.down * top;
        const glm::vec3 across = placement.right * glyph.size.x;
        const glm::vec3 downwards = placement.down * glyph.size.y;
        batch.Add({topLeft, topLeft + across, topLeft + across + downwards, topLeft + downwards},
                  glyph.uvMin, glyph.uvMax, color, QuadFill::Glyph);
    }
}

}  // namespace engine::gl
