#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace hc {

// Where one drawn copy of a mesh stands: its model matrix and the matrix for its normals.
struct MeshInstance {
  Mat4 model;
  glm::mat3 normal;
};

// The per-copy data of a frame's instanced draws, uploaded at once and read by the scene and
// shadow shaders from attributes 4-7 (model columns) and 8-10 (normal-matrix columns).
class GlInstanceBuffer {
 public:
  static constexpr GLuint kModelAttribute = 4;
  static constexpr GLuint kNormalAttribute = 8;

  GlInstanceBuffer();
  ~GlInstanceBuffer();
  GlInstanceBuffer(const GlInstanceBuffer&) = delete;
  GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

  void Upload(const std::vector<MeshInstance>& instances);
  // Points the bound vertex array's instance attributes at the copies from `first` on.
  void Attach(std::size_t first) const;

 private:
  GLuint buffer_ = 0;
};

}  // namespace hc
