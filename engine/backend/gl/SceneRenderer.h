#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "gl/GlyphAtlas.h"
#include "gl/MeshBatch.h"
#include "gl/QuadBatch.h"
#include "gl/TextLayoutCache.h"
#include "gl/TextureCache.h"

namespace engine {
class Camera;
class World;
class SpriteRenderer;
}  // namespace engine

namespace engine::gl {

// Draws what each camera sees: meshes, sprites, lines, 3D text and particles.
class SceneRenderer {
  public:
    SceneRenderer(FrameStats& stats, TextureCache& textures, GlyphAtlas& atlas,
                  TextLayoutCache& layouts, QuadBatch& quads);

    // Draws every active camera in depth order into the bound framebuffer; returns false when
    // the world has no camera (the caller then clears the frame itself).
    bool Render(const World& world, int width, int height);

  private:
    void RenderCamera(const World& world, const Camera& camera, float aspect, int height);
    void AddSprites(const World& world);
    void AddLines(const World& world, const Camera& camera);
    void AddTextMeshes(const World& world, const Camera& camera);
    void AddParticles(const World& world, const Camera& camera);

    FrameStats& stats_;
    TextureCache& textures_;
    GlyphAtlas& atlas_;
    TextLayoutCache& layouts_;
    QuadBatch& quads_;
    MeshBatch meshes_;
    std::vector<const SpriteRenderer*> sortedSprites_;
};

}  // namespace engine::gl
