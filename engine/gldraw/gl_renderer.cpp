/*
 * Joins the frame target, scene pass and overlay painter into one frame. DrawScene sizes and
 * clears the target and draws the cameras, the overlay calls paint over it, and Present or
 * ReadFrame takes the result out. DrawScene has to run first, because the others use the target at
 * the size it set.
 */
#include "engine/gldraw/gl_renderer.h"

#include <string>

#include "engine/gldraw/gl_conventions.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace hc {

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create() {
  using Made = Result<std::unique_ptr<GlRenderer>>;
  int version = epoxy_gl_version();
  // epoxy_gl_version gives ten times the major version plus the minor, so 3.3 is 33 and 3.2 is
  // refused as 32.
  if (!epoxy_is_desktop_gl() || version < 33)
    return Made::Failure("the OpenGL context offers " +
                         std::string(epoxy_is_desktop_gl() ? "" : "ES ") +
                         std::to_string(version / 10) + "." + std::to_string(version % 10) +
                         "; drawing needs desktop OpenGL 3.3");
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->textures_ = std::make_unique<GlTextureCache>();
  auto scene = GlScenePass::Create(*r->textures_);
  if (!scene) return Made::Failure(scene.Error());
  r->scene_ = std::move(scene.Value());
  auto painter = GlPainter2D::Create(*r->textures_);
  if (!painter) return Made::Failure(painter.Error());
  r->painter_ = std::move(painter.Value());
  glFrontFace(kGlFrontFace);
  return r;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::DrawScene(glm::ivec2 size) {
  target_.Bind(size);
  // What no camera covers stays black.
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask, so with writes left off the old depths would survive.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_->ResetStats();
  for (const Camera* camera : RenderWorld::CamerasByDepth()) scene_->DrawCamera(*camera, target_);
  scene_->EndFrame();
}

Painter2D& GlRenderer::BeginOverlay() {
  // Binds without clearing, so the overlay lands on top of the scene.
  target_.Bind();
  painter_->Begin(target_.size());
  return *painter_;
}

void GlRenderer::EndOverlay() { painter_->End(); }

void GlRenderer::Present(glm::ivec2 surfaceSize) { target_.CopyToWindow(surfaceSize); }

FrameImage GlRenderer::ReadFrame() const { return target_.Read(); }

}  // namespace hc
