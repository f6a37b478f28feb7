#pragma once

#include <epoxy/gl.h>

namespace hc {

// A square depth texture drawn from the light and sampled with depth comparison.
class GlShadowMap {
 public:
  explicit GlShadowMap(int resolution);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Binds it for drawing with the whole map as viewport, cleared to the farthest depth.
  void BeginPass() const;
  GLuint texture() const { return texture_; }
  int resolution() const { return resolution_; }

 private:
  int resolution_;
  GLuint fbo_ = 0;
  GLuint texture_ = 0;
};

}  // namespace hc
