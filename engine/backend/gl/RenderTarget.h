#pragma once

#include <cstdint>
#include <vector>

#include "gl/GlHandle.h"

namespace engine::gl {

// An offscreen colour + depth framebuffer that frames are drawn into. Keeping the frame here
// (not only in the window's back buffer) lets a screenshot read the last drawn frame at any
// time, windowed or not. With samples > 1 it draws multisampled and resolves on Present.
class RenderTarget {
  public:
    RenderTarget(int width, int height, int samples);

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);

    void Bind() const;
    // Resolves the drawn frame and copies it to the window's framebuffer (0).
    void Present(int windowWidth, int windowHeight);
    // The last resolved frame as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

  private:
    void Create();

    int width_;
    int height_;
    int samples_;
    Framebuffer drawFramebuffer_;  // multisampled, or the same as resolved when samples <= 1
    Renderbuffer drawColor_;
    Renderbuffer depth_;
    Framebuffer resolvedFramebuffer_;
    Renderbuffer resolvedColor_;
};

}  // namespace engine::gl
