#pragma once

#include <memory>

#include "engine/gldraw/gl_frame_target.h"
#include "engine/gldraw/gl_painter_2d.h"
#include "engine/gldraw/gl_scene_pass.h"
#include "engine/gldraw/gl_texture_cache.h"
#include "engine/platform/status.h"
#include "engine/render/render_backend.h"

namespace hc {

// The OpenGL 3.3 core backend. Frames are drawn off screen and copied to the window when
// presented, so the last one can be read back at any time. It must be made, used and destroyed
// while its context is current.
class GlRenderer final : public RenderBackend {
 public:
  // Fails, saying why, when the current context is older than OpenGL 3.3 or a shader does not
  // build.
  static Result<std::unique_ptr<GlRenderer>> Create();
  ~GlRenderer() override;

  void DrawScene(glm::ivec2 size) override;
  Painter2D& BeginOverlay() override;
  void EndOverlay() override;
  void Present(glm::ivec2 surfaceSize) override;
  FrameImage ReadFrame() const override;
  // What drawing the last frame's scene cost.
  const GlScenePass::Stats& stats() const { return scene_->stats(); }

 private:
  GlRenderer() = default;

  // Declared first so that it is destroyed last: the others draw with its textures.
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlScenePass> scene_;
  std::unique_ptr<GlPainter2D> painter_;
  GlFrameTarget target_;
};

}  // namespace hc
