#pragma once

#include <memory>

#include "gl/FrameStats.h"
#include "gl/GlyphAtlas.h"
#include "gl/QuadBatch.h"
#include "gl/SceneRenderer.h"
#include "gl/TextLayoutCache.h"
#include "gl/TextureCache.h"
#include "gl/UiRenderer.h"

namespace engine {
class World;
}

namespace engine::gl {

// Draws one frame of the world into the bound framebuffer: the cameras' views, then the
// screen canvases on top. Needs a current OpenGL 3.3 core context for its whole life.
class Renderer {
  public:
    Renderer();

    const FrameStats& Render(const World& world, int width, int height);
    const FrameStats& lastFrame() const { return stats_; }

  private:
    FrameStats stats_;
    TextureCache textures_;
    GlyphAtlas atlas_;
    TextLayoutCache layouts_;
    QuadBatch quads_;
    SceneRenderer scene_;
    UiRenderer ui_;
    long long frames_ = 0;
};

}  // namespace engine::gl
