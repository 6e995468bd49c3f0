#include "gl/Renderer.h"

namespace engine::gl {
namespace {
// What shows where no camera draws (a UI-only screen such as the launcher).
constexpr float kEmptyBackground[3] = {0.08f, 0.09f, 0.12f};
}  // namespace

Renderer::Renderer()
    : quads_(stats_),
      scene_(stats_, textures_, atlas_, layouts_, quads_),
      ui_(textures_, atlas_, layouts_, quads_) {}

const FrameStats& Renderer::Render(const World& world, int width, int height) {
    stats_ = FrameStats{};
    atlas_.BeginFrame();
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (!scene_.Render(world, width, height)) {
        glClearColor(kEmptyBackground[0], kEmptyBackground[1], kEmptyBackground[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_DEPTH_TEST);
    ui_.Render(world, width, height);

    // Textures of pictures nobody holds any more go now and then, not every frame.
    if (++frames_ % 120 == 0) textures_.Sweep();
    return stats_;
}

}  // namespace engine::gl
