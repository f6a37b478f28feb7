#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/platform/status.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/render_backend.h"
#include "engine/window/window.h"

namespace hc {

// Puts frames on the window. At frame step 5 (Render) the backend draws the scene at the
// window's drawable size; at the end of the frame (after OnGUI and the frame's destroys) every
// overlay painter draws in the order added, then the frame goes to the screen. Without vsync,
// presenting waits out the rest of the display's refresh interval, so frames still come at
// the display's rate.
class FramePresenter : public EngineSystem {
 public:
  FramePresenter(Window& window, RenderBackend& backend);

  void AddOverlay(OverlayPainter* painter);
  void RemoveOverlay(OverlayPainter* painter);

  void Render() override;
  void EndFrame() override;

  // The last presented frame (scene and overlays) as a PNG file.
  Status Screenshot(const std::filesystem::path& path) const;

 private:
  Window& window_;
  RenderBackend& backend_;
  std::vector<OverlayPainter*> overlays_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace hc
