/*
 * Compiles two GLSL sources, links them into one program and passes uniform values to it.
 * Compiling and linking are checked in the constructor, so an object that exists has a linked
 * program. Uniform finds the location that callers hand to Set, and Set writes to the program
 * currently in use, so Use must come first.
 */
#include "gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero; a length of 0 still gets one zero byte, so the result
    // is an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    return log.data();
}

ShaderHandle Compile(std::string_view programName, GLenum stage, const char* source) {
    ShaderHandle shader(glCreateShader(stage));
    // The null length array tells GL that the source ends at its zero byte.
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        throw std::runtime_error("shader '" + std::string(programName) + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " stage) does not compile: " + InfoLog(shader.get(), false));
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource,
                             const char* fragmentSource)
    : name_(name) {
    const ShaderHandle vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const ShaderHandle fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = ProgramHandle(glCreateProgram());
    glAttachShader(program_.get(), vertex.get());
    glAttachShader(program_.get(), fragment.get());
    glLinkProgram(program_.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("shader '" + name_ +
                                 "' does not link: " + InfoLog(program_.get(), true));
    }
    // A shader object deleted while attached lives on until it is detached; the linked program no
    // longer needs either.
    glDetachShader(program_.get(), vertex.get());
    glDetachShader(program_.get(), fragment.get());
}

GLint ShaderProgram::Uniform(const char* uniformName) const {
    // Gives -1 for a name that is not an active uniform, and GL silently ignores writes to -1.
    return glGetUniformLocation(program_.get(), uniformName);
}

void ShaderProgram::Set(GLint location, const glm::mat4& value) const {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(GLint location, const glm::vec4& value) const {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(GLint location, const glm::vec3& value) const {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(GLint location, int value) const {
    glUniform1i(location, value);
}

}  // namespace engine::gl
