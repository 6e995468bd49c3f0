/*
 * Allocates the storage a frame is drawn into, binds it, copies it to the window and reads it back
 * to memory. Create builds one framebuffer for single sampling and two for multisampling, and Bind
 * and Present later branch on whether drawFramebuffer_ holds an object. A frame goes through Bind,
 * the draw calls, then Present. With multisampling the pixels reach resolvedFramebuffer_ only in
 * Present, so ReadPixels gives what the latest Present resolved.
 */
#include "gl/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::gl {
namespace {

// Checks whatever is bound to GL_FRAMEBUFFER at the call, so the caller binds first; the name and
// size only serve the message.
void CheckComplete(const char* what, int width, int height) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string(what) + " framebuffer of " + std::to_string(width) +
                                 "x" + std::to_string(height) + " is incomplete (status 0x" +
                                 std::to_string(status) + ")");
    }
}

}  // namespace

// Both sides are raised to at least 1, because an attachment with a zero side makes a framebuffer
// incomplete: 0 x 720 becomes 1 x 720.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(samples) {
    Create();
}

void RenderTarget::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares after clamping, so repeated 0 x 0 requests on a 1 x 1 target reallocate nothing. A
    // real change replaces the storage and loses the drawn picture.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Create();
}

void RenderTarget::Create() {
    const bool multisampled = samples_ > 1;
    resolvedFramebuffer_ = MakeFramebuffer();
    resolvedColor_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColor_.get());

    depth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    // Depth needs the same sample count as the colour beside it, or the framebuffer is incomplete.
    if (multisampled) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_,
                                         height_);
        drawFramebuffer_ = MakeFramebuffer();
        drawColor_ = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  drawColor_.get());
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        drawFramebuffer_.Reset();
        drawColor_.Reset();
    }
    // Depth goes to the framebuffer bound last: the multisampled one if there is one, else the
    // resolved one. A framebuffer that is only a blit target needs no depth.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_.get());
    CheckComplete(multisampled ? "multisampled" : "frame", width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER,
                      drawFramebuffer_ ? drawFramebuffer_.get() : resolvedFramebuffer_.get());
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Present(int windowWidth, int windowHeight) {
    // GL rejects a multisampled blit between rectangles of different size, so the samples are
    // merged at equal size first and the single-sampled result is stretched to the window
    // afterwards.
    if (drawFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_.get());
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; images start at the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // With height_ 3, row 0 lands in row 2, row 1 stays in place and row 2 lands in row 0.
    for (int row = 0; row < height_; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - row) * rowBytes));
    }
    // The frame is opaque however the UI blended its alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

}  // namespace engine::gl
