#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gl/FrameStats.h"
#include "gl/GlHandle.h"
#include "gl/ShaderProgram.h"

namespace engine::gl {

// How a quad's fragments are coloured (matches the quad shader).
enum class QuadFill { Picture = 0, Glyph = 1, RoundParticle = 2, RoundedRect = 3, Solid = 4 };

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;  // fill, corner radius, width, height
};

// Collects coloured quads and draws them in as few calls as it can: the batch breaks only when
// a picture quad needs another texture than the one bound, or at Flush.
class QuadBatch {
  public:
    explicit QuadBatch(FrameStats& stats);

    // Starts a run of quads under one projection; the glyph atlas stays bound on unit 1.
    void Begin(const glm::mat4& viewProjection, GLuint glyphTexture);
    // Corners in order around the quad; uv of corner 0 is uvMin, of corner 2 uvMax.
    void Add(const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
             const glm::vec4& color, QuadFill fill, GLuint pictureTexture = 0,
             float cornerRadius = 0.0f, glm::vec2 sizeInPixels = glm::vec2(0.0f));
    // An axis-aligned rectangle in the x-y plane at depth z (screen space for the UI).
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                 const glm::vec4& color, QuadFill fill, GLuint pictureTexture = 0,
                 float cornerRadius = 0.0f);
    void Flush();

  private:
    static constexpr int kMaxQuads = 8192;

    FrameStats& stats_;
    ShaderProgram program_;
    GLint viewProjectionLocation_;
    VertexArray vertexArray_;
    Buffer vertexBuffer_;
    Buffer indexBuffer_;
    std::vector<QuadVertex> pending_;
    GLuint boundPicture_ = 0;
};

}  // namespace engine::gl
