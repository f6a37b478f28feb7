#pragma once

#include "engine/render/painter_2d.h"

namespace hc {

// Something drawn flat over the scene every frame, after every camera has drawn: the
// on-screen interface, debug overlays, house ads.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual void Paint(Painter2D& painter) = 0;
};

}  // namespace hc
