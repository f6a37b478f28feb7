/*
 * Keeps one framebuffer with a colour and a depth-stencil renderbuffer, made on the first sized
 * bind and remade when the size changes. Drawing goes in after a bind; the window copy and the
 * read-back take the pixels out. Before the first sized bind fbo_ is 0, so the copy does nothing
 * and the read gives an empty image.
 */
#include "engine/gldraw/gl_frame_target.h"

#include "engine/gldraw/texture_image.h"

namespace hc {

GlFrameTarget::~GlFrameTarget() { Free(); }

void GlFrameTarget::Free() {
  if (!fbo_) return;
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call a no-op, so Bind and the destructor can both call this.
  fbo_ = color_ = depth_ = 0;
  size_ = {0, 0};
}

void GlFrameTarget::Bind(glm::ivec2 size) {
  if (size != size_ || !fbo_) {
    Free();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    size_ = size;
  }
  Bind();
}

// Keeps the current storage and its pixels; the viewport is set again because it is not
// framebuffer state.
void GlFrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlFrameTarget::CopyToWindow(glm::ivec2 surfaceSize) const {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test also clips blits, so a leftover clip would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, surfaceSize.x, surfaceSize.y, GL_COLOR_BUFFER_BIT,
                    size_ == surfaceSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameImage GlFrameTarget::Read() const {
  FrameImage image;
  if (!fbo_) return image;
  image.width = size_.x;
  image.height = size_.y;
  image.rgba.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // With an alignment of 8, rows of odd width would gain 4 padding bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL reads rows from the bottom; pictures run from the top.
  FlipRows(image.rgba, size_.x, size_.y);
  return image;
}

}  // namespace hc
