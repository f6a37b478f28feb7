#pragma once

#include <epoxy/gl.h>

#include "engine/gldraw/billboard_geometry.h"

namespace hc {

// A vertex array for geometry rebuilt every frame, laid out like uploaded meshes plus a colour
// per vertex.
class GlVertexStream {
 public:
  GlVertexStream();
  ~GlVertexStream();
  GlVertexStream(const GlVertexStream&) = delete;
  GlVertexStream& operator=(const GlVertexStream&) = delete;

  void Draw(const BillboardMesh& mesh);

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ebo_ = 0;
};

}  // namespace hc
