#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gl/GlHandle.h"

namespace engine::gl {

// A linked vertex + fragment program. Construction throws std::runtime_error with the
// compiler's log when a stage does not compile or the program does not link.
class ShaderProgram {
  public:
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(program_.get()); }
    GLint Uniform(const char* uniformName) const;

    void Set(GLint location, const glm::mat4& value) const;
    void Set(GLint location, const glm::vec4& value) const;
    void Set(GLint location, const glm::vec3& value) const;
    void Set(GLint location, int value) const;

  private:
    std::string name_;
    ProgramHandle program_;
};

}  // namespace engine::gl
