#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "engine/render/frame_image.h"

namespace hc {

// The off-screen frame every camera and overlay draws into. It outlives the buffer swap, so the
// last frame can still be read back (screenshots) and copied to the window.
class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // Allocates for `size` pixels (again only when it changes) and binds it for drawing.
  void Bind(glm::ivec2 size);
  void Bind() const;
  glm::ivec2 size() const { return size_; }
  // Copies the frame into the window's back buffer, scaled to `surfaceSize`.
  void CopyToWindow(glm::ivec2 surfaceSize) const;
  FrameImage Read() const;

 private:
  void Free();

  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace hc
