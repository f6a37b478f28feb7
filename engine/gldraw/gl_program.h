#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/platform/status.h"

namespace hc {

// A linked GLSL program with its uniforms looked up by name once.
class GlProgram {
 public:
  // Compiles and links; the error names the program, the stage and the compiler's log.
  static Result<GlProgram> Build(const std::string& name, const char* vertexSource,
                                 const char* fragmentSource);
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const { glUseProgram(id_); }
  // Set on the program in use; unknown names (optimised away) are ignored.
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const Vec2& value);
  void Set(const char* uniform, const Vec3& value);
  void Set(const char* uniform, const Vec4& value);
  void Set(const char* uniform, const glm::mat3& value);
  void Set(const char* uniform, const Mat4& value);

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLint Location(const char* uniform);

  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace hc
