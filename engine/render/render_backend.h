#pragma once

#include <glm/glm.hpp>

#include "engine/render/frame_image.h"
#include "engine/render/painter_2d.h"

namespace hc {

// Where drawing happens. The scene parts (cameras, renderers, lights, particles) are read from
// the RenderWorld; a frame is the scene, then overlays, then presenting it. Everything else in
// the engine works without one (headless).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Draws what every enabled camera sees, lowest depth first, into a frame of `size` pixels.
  virtual void DrawScene(glm::ivec2 size) = 0;
  // Flat drawing over the scene drawn last; valid until EndOverlay.
  virtual Painter2D& BeginOverlay() = 0;
  virtual void EndOverlay() = 0;
  // Copies the frame to the window's surface of `surfaceSize` pixels (scaled when they differ).
  virtual void Present(glm::ivec2 surfaceSize) = 0;
  // The frame drawn last, scene and overlays; empty before the first frame.
  virtual FrameImage ReadFrame() const = 0;
};

}  // namespace hc
