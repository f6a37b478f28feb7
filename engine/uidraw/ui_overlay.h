#pragma once

#include "engine/render/overlay_painter.h"

namespace hc {

// The on-screen interface over the scene: every graphic of the enabled canvases in draw order
// (GraphicsInDrawOrder), each in its rectangle scaled from its canvas's reference resolution,
// clipped to the scroll lists above it.
class UiOverlay final : public OverlayPainter {
 public:
  void Paint(Painter2D& painter) override;
};

}  // namespace hc
