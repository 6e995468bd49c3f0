#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "gl/FrameStats.h"
#include "gl/GpuMesh.h"
#include "gl/ShaderProgram.h"
#include "gl/TextureCache.h"
#include "render/Material.h"

namespace engine::gl {

struct LightSetup {
    glm::vec3 towardLight{0.37f, 0.85f, -0.37f};
    glm::vec3 color{0.8f, 0.8f, 0.8f};
    glm::vec3 ambient{0.4f, 0.4f, 0.45f};
    glm::vec3 towardFill{0.0f, 1.0f, 0.0f};
    glm::vec3 fillColor{0.0f};  // none
};

// Collects the frame's mesh renderers by shape, texture and lighting, and draws each group
// with one instanced call; opaque groups first, then see-through ones.
class MeshBatch {
  public:
    MeshBatch(FrameStats& stats, TextureCache& textures);

    void Clear();
    // `lowDetail` draws the shape with fewer triangles (it covers only a few pixels).
    void Add(MeshShape shape, const Material& material, const glm::mat4& model, bool lowDetail);
    void Draw(const glm::mat4& viewProjection, const LightSetup& light);
    bool empty() const { return instanceCount_ == 0; }

  private:
    struct Group {
        MeshShape shape = MeshShape::Box;
        bool lowDetail = false;
        std::shared_ptr<const Picture> texture;
        bool lit = true;
        bool transparent = false;
        std::vector<MeshInstance> instances;
    };
    void DrawGroups(bool transparent, int& firstInstance);

    FrameStats& stats_;
    TextureCache& textures_;
    ShaderProgram program_;
    GLint viewProjectionLocation_;
    GLint litLocation_;
    GLint towardLightLocation_;
    GLint lightColorLocation_;
    GLint ambientLocation_;
    GLint towardFillLocation_;
    GLint fillColorLocation_;
    Buffer instanceBuffer_;
    std::size_t instanceCapacity_ = 0;
    static constexpr std::size_t kShapeCount = 6;
    const GpuMesh& MeshFor(MeshShape shape, bool lowDetail) const;
    std::array<std::unique_ptr<GpuMesh>, kShapeCount> meshes_;
    std::array<std::unique_ptr<GpuMesh>, kShapeCount> lowDetailMeshes_;
    std::vector<Group> groups_;  // kept between frames so their storage is reused
    std::vector<MeshInstance> upload_;
    int instanceCount_ = 0;
};

}  // namespace engine::gl
