/*
 * Ties the lifetime of GL objects to C++ objects. Each Make function generates a name and wraps it
 * in a move-only handle, whose destructor passes the name to the matching delete function; name 0
 * stands for an empty handle. All of this calls GL, so a context must be current both when handles
 * are made and when non-empty ones are destroyed or reset. The upload pair at the end keeps
 * texture filling on a unit of its own.
 */
#pragma once

#include <utility>

#include <epoxy/gl.h>

namespace engine::gl {

// Owns one GL object name and deletes it with `Delete` when it goes away.
template <void (*Delete)(GLuint)>
class GlHandle {
  public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    // The source is left at 0, so its destructor deletes nothing and the name keeps a single
    // owner.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a self-move would delete the handle's own object and leave it empty.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        // Moved-from and default handles hold 0 and skip the call. Zeroing the name afterwards
        // makes a second Reset harmless.
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

  private:
    GLuint name_ = 0;
};

namespace detail {
inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
inline void DeleteShader(GLuint name) {
    glDeleteShader(name);
}
}  // namespace detail

using Buffer = GlHandle<detail::DeleteBuffer>;
using VertexArray = GlHandle<detail::DeleteVertexArray>;
using Texture = GlHandle<detail::DeleteTexture>;
using Framebuffer = GlHandle<detail::DeleteFramebuffer>;
using Renderbuffer = GlHandle<detail::DeleteRenderbuffer>;
using ProgramHandle = GlHandle<detail::DeleteProgram>;
using ShaderHandle = GlHandle<detail::DeleteShader>;

// Textures are bound here while being filled, so that filling one never swaps out a texture
// that queued draws on units 0 and 1 still expect. Drawing code keeps unit 0 active.
inline void BindForUpload(GLuint texture) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
}
inline void EndUpload() {
    // Only the active unit is switched back; the filled texture stays bound on unit 2. Leaving
    // this call out would send later unit 0 binds to unit 2.
    glActiveTexture(GL_TEXTURE0);
}

inline Buffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}
inline VertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}
inline Texture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return Texture(name);
}
inline Framebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Framebuffer(name);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return Renderbuffer(name);
}

}  // namespace engine::gl
