#pragma once

#include <epoxy/gl.h>

#include "engine/gldraw/gl_program.h"
#include "engine/platform/status.h"
#include "engine/render/view_volume.h"

namespace hc {

class Light;
struct SceneLook;

// The sky behind a camera that clears to it: the look's ground, horizon and zenith colours
// graded by the height of the view direction, drifting clouds, and the sun's disc and glow
// where the sun light points from.
class GlSky {
 public:
  static Result<GlSky> Create();
  GlSky(GlSky&& other) noexcept;
  GlSky& operator=(GlSky&&) = delete;
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;
  ~GlSky();

  // Fills the bound viewport without touching depth; `sun` may be null.
  void Draw(const ViewVolume& view, const SceneLook& look, const Light* sun);

 private:
  GlSky(GlProgram program, GLuint emptyVertexArray);

  GlProgram program_;
  GLuint emptyVertexArray_ = 0;  // the full-screen triangle comes from gl_VertexID alone
};

}  // namespace hc
