#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "gl/GlHandle.h"
#include "render/MeshData.h"

namespace engine::gl {

// Per-instance data of a mesh draw: the model matrix and the colour.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
};

// A mesh in GPU buffers, drawn instanced from a shared instance buffer.
class GpuMesh {
  public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);

    // Draws `count` instances stored from `first` in the instance buffer.
    void DrawInstances(int first, int count) const;

  private:
    VertexArray vertexArray_;
    Buffer vertexBuffer_;
    Buffer indexBuffer_;
    GLsizei indexCount_;
    GLuint instanceBuffer_;
};

}  // namespace engine::gl
