/*
 * Owns one GL buffer that Upload refills with instance records and Attach exposes as per-instance
 * attributes. Upload has to come before the draws that read the data, and the target vertex array
 * must be bound when Attach runs, because the pointers are stored there.
 */
#include "engine/gldraw/gl_instance_buffer.h"

namespace hc {

GlInstanceBuffer::GlInstanceBuffer() { glGenBuffers(1, &buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void GlInstanceBuffer::Upload(const std::vector<MeshInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each time, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
}

void GlInstanceBuffer::Attach(std::size_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(MeshInstance);
  // With records of 100 bytes, first = 3 starts at byte 300, and model column 2 is read from byte
  // 332.
  const std::size_t base = first * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c) {
    GLuint a = kModelAttribute + c;
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vec4)));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  for (GLuint c = 0; c < 3; ++c) {
    GLuint a = kNormalAttribute + c;
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, normal) + c * sizeof(Vec3)));
    glVertexAttribDivisor(a, 1);
  }
}

}  // namespace hc
