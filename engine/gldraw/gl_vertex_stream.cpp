/*
 * Draws geometry that is rebuilt on the CPU for each draw, through one vertex array and two
 * buffers that are refilled. The caller sets the program, uniforms and texture beforehand.
 */
#include "engine/gldraw/gl_vertex_stream.h"

#include <cstddef>

namespace hc {

GlVertexStream::GlVertexStream() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this index buffer binding, so it must be made while vao_ is bound,
  // and Draw need not repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  // Vertices are interleaved, and locations 0 to 3 match the scene vertex shader's position,
  // normal, uv and colour.
  const GLsizei stride = sizeof(SceneVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, color)));
  glBindVertexArray(0);
}

GlVertexStream::~GlVertexStream() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlVertexStream::Draw(const BillboardMesh& mesh) {
  if (mesh.indices.empty()) return;
  glBindVertexArray(vao_);
  // Unlike the index buffer, this binding is not part of the vertex array, so it is made again
  // before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SceneVertex)),
               mesh.vertices.data(), GL_STREAM_DRAW);
  // Fills ebo_, which binding vao_ made current.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace hc
