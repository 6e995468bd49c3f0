/*
 * Gathers quads as four vertices each in a CPU list and sends them to the GPU in one indexed draw
 * per Flush. Begin sets the projection and glyph texture for the quads that follow; Add flushes by
 * itself when the picture changes or the list is full. The last quads of a run stay pending until
 * the next Begin or an explicit Flush, so the caller must flush before drawing anything that
 * belongs on top.
 */
#include "gl/QuadBatch.h"

#include <cstddef>
#include <cstdint>

#include "gl/Shaders.h"

namespace engine::gl {
namespace {

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

QuadBatch::QuadBatch(FrameStats& stats)
    : stats_(stats),
      program_("quad", shaders::kQuadVertex, shaders::kQuadFragment),
      viewProjectionLocation_(program_.Uniform("viewProjection")),
      vertexArray_(MakeVertexArray()),
      vertexBuffer_(MakeBuffer()),
      indexBuffer_(MakeBuffer()) {
    program_.Use();
    // Pictures are read from unit 0 and glyphs from unit 1, the units that Add and Begin bind.
    program_.Set(program_.Uniform("picture"), 0);
    program_.Set(program_.Uniform("glyphs"), 1);

    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(QuadVertex) * 4 * kMaxQuads, nullptr, GL_STREAM_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, shape)));

    // Every quad uses the same two triangles, so the index buffer is made once.
    std::vector<std::uint32_t> indices;
    indices.reserve(6 * kMaxQuads);
    for (std::uint32_t quad = 0; quad < kMaxQuads; ++quad) {
        const std::uint32_t base = quad * 4;
        // Quad 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 8, 10, 11, which share the
        // diagonal from corner 0 to corner 2.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    pending_.reserve(4 * kMaxQuads);
}

void QuadBatch::Begin(const glm::mat4& viewProjection, GLuint glyphTexture) {
    // Quads still waiting belong to the previous projection and glyph texture, so they are drawn
    // before either changes.
    Flush();
    program_.Use();
    program_.Set(viewProjectionLocation_, viewProjection);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glActiveTexture(GL_TEXTURE0);
    // Other code may have bound something else on unit 0 since, so the remembered picture is
    // dropped and the next one is bound anew.
    boundPicture_ = 0;
}

void QuadBatch::Add(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                    const glm::vec4& color, QuadFill fill, GLuint pictureTexture,
                    float cornerRadius, glm::vec2 sizeInPixels) {
    // Only picture quads look at unit 0, so glyphs and solid shapes can sit between quads of one
    // picture without breaking the batch. The flush comes before the bind because waiting quads
    // still need the old texture.
    if (fill == QuadFill::Picture && pictureTexture != boundPicture_) {
        Flush();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pictureTexture);
        boundPicture_ = pictureTexture;
    }
    // The vertex buffer holds 8192 quads, or 32768 vertices; flushing first keeps the upload
    // within it.
    if (pending_.size() >= 4 * static_cast<std::size_t>(kMaxQuads)) Flush();
    // All four vertices carry the same values, so they stay constant across the quad. A rounded
    // rectangle of 100 x 30 with radius 8 is stored as (3, 8, 100, 30).
    const glm::vec4 shape(static_cast<float>(fill), cornerRadius, sizeInPixels.x, sizeInPixels.y);
    pending_.push_back({corners[0], uvMin, color, shape});
    pending_.push_back({corners[1], {uvMax.x, uvMin.y}, color, shape});
    pending_.push_back({corners[2], uvMax, color, shape});
    pending_.push_back({corners[3], {uvMin.x, uvMax.y}, color, shape});
}

void QuadBatch::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        const glm::vec4& color, QuadFill fill, GLuint pictureTexture,
                        float cornerRadius) {
    // Corners run (min, min), (max, min), (max, max), (min, max), as the index pattern expects.
    // The size is taken from the rectangle: (10, 20) to (110, 50) gives 100 x 30.
    Add({glm::vec3(min.x, min.y, 0.0f), glm::vec3(max.x, min.y, 0.0f),
         glm::vec3(max.x, max.y, 0.0f), glm::vec3(min.x, max.y, 0.0f)},
        uvMin, uvMax, color, fill, pictureTexture, cornerRadius, max - min);
}

void QuadBatch::Flush() {
    // An empty batch returns before touching GL state or the draw call count, so extra flushes
    // cost nothing.
    if (pending_.empty()) return;
    program_.Use();
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    // Orphan the previous contents so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, sizeof(QuadVertex) * 4 * kMaxQuads, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(pending_.size() * sizeof(QuadVertex)), pending_.data());
    const auto quads = static_cast<GLsizei>(pending_.size() / 4);
    // Six indices per quad: 20 pending vertices make 5 quads and 30 indices.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.quads += quads;
    // The reserved memory is kept, and so is the remembered picture, which lets the next quad with
    // that picture go on without a bind.
    pending_.clear();
}

}  // namespace engine::gl
