/*
 * Compiles a vertex and a fragment shader, links them and wraps the program name in a move-only
 * owner that deletes it. Build returns the first failure with its log and releases the GL objects
 * made so far. Each Set finds its uniform through Location, which asks GL once per name and keeps
 * the answer. Values go to the program currently in use, so Use has to come first.
 */
#include "engine/gldraw/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace hc {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing zero and is 0 when there is no log, so at least one
  // byte is kept.
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  // Going through c_str() drops the closing zero that the buffer counts as text.
  return text.c_str();
}

Result<GLuint> Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    return Result<GLuint>::Failure("shader program \"" + name + "\": the " +
                                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                   " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

Result<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                   const char* fragmentSource) {
  auto vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  if (!vs) return Result<GlProgram>::Failure(vs.Error());
  auto fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    glDeleteShader(vs.Value());
    return Result<GlProgram>::Failure(fs.Error());
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs.Value());
  glAttachShader(program, fs.Value());
  glLinkProgram(program);
  // Deleting an attached shader only marks it; it goes away with the program, whether the link
  // succeeds or fails.
  glDeleteShader(vs.Value());
  glDeleteShader(fs.Value());
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    return Result<GlProgram>::Failure("shader program \"" + name +
                                      "\" does not link: " + log.c_str());
  }
  return GlProgram(program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(other.id_), locations_(std::move(other.locations_)) {
  // Id 0 marks the moved-from object as owning nothing, so its destructor deletes nothing.
  other.id_ = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    // Locations are valid for one program only, so they move together with the id.
    locations_ = std::move(other.locations_);
    other.id_ = 0;
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Location(const char* uniform) {
  // The -1 of a missing uniform is cached too, and glUniform calls ignore that location.
  auto it = locations_.find(uniform);
  if (it == locations_.end())
    it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
  return it->second;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const Vec2& v) {
  glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const Vec3& v) {
  glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const Vec4& v) {
  glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::mat3& v) {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const Mat4& v) {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace hc
