/*
 * Draws the scene, paints the overlays over it and shows the result, with drawn_ telling EndFrame
 * whether Render ran.
 */
#include "engine/window/frame_presenter.h"

#include <algorithm>
#include <thread>

#include "engine/window/png_file.h"

namespace hc {

FramePresenter::FramePresenter(Window& window, RenderBackend& backend)
    : window_(window), backend_(backend) {}

// Only the pointer is kept, so a painter must be removed before it is destroyed.
void FramePresenter::AddOverlay(OverlayPainter* painter) { overlays_.push_back(painter); }

void FramePresenter::RemoveOverlay(OverlayPainter* painter) { std::erase(overlays_, painter); }

void FramePresenter::Render() {
  backend_.DrawScene(window_.drawableSize());
  drawn_ = true;
}

void FramePresenter::EndFrame() {
  // A headless engine never renders: there is nothing new to show.
  if (!drawn_) return;
  drawn_ = false;
  Painter2D& painter = backend_.BeginOverlay();
  for (OverlayPainter* overlay : overlays_) overlay->Paint(painter);
  backend_.EndOverlay();
  backend_.Present(window_.drawableSize());
  if (!window_.vsync()) {
    // At 60 Hz this is 16666 microseconds, by integer division; the rate must not be zero.
    auto interval = std::chrono::microseconds(1000000 / window_.refreshRate());
    // A deadline already past returns at once, so a slow frame is not delayed further.
    std::this_thread::sleep_until(lastPresent_ + interval);
  }
  window_.SwapBuffers();
  lastPresent_ = std::chrono::steady_clock::now();
}

Status FramePresenter::Screenshot(const std::filesystem::path& path) const {
  return WritePng(backend_.ReadFrame(), path);
}

}  // namespace hc
