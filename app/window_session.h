#pragma once

#include <filesystem>
#include <memory>

#include "app/frame_time_overlay.h"
#include "engine/core/engine.h"
#include "engine/gldraw/gl_renderer.h"
#include "engine/input/input_system.h"
#include "engine/platform/app_services.h"
#include "engine/platform/status.h"
#include "engine/uidraw/ui_overlay.h"
#include "engine/window/frame_presenter.h"
#include "engine/window/window.h"
#include "kits/adsdraw/ad_overlay_layer.h"

namespace hc::app {

// What window mode adds to a run: the window and its OpenGL renderer; the presenter that draws
// the scene and, over it, the interface, the house ads and the frame-time overlay (F3) at the
// display's rate; desktop input (keyboard, mouse, touch and game controllers, with the focus
// pausing and resuming the app and the close button asking to quit); and the sound device.
// Opened after the engine's modules. When it goes it takes its systems out of the engine,
// closes the sound device, and destroys the renderer before the window.
class WindowSession {
 public:
  // Fails, saying why, without a display or when no OpenGL 3.3 renderer can be made. `ads`
  // is the engine's ad overlay layer, drawn over the interface.
  static Result<std::unique_ptr<WindowSession>> Open(const WindowOptions& options, Engine& engine,
                                                     InputSystem& input, ads::AdOverlayLayer& ads);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // The display's refresh rate: frames come at it.
  int refreshRate() const { return window_->refreshRate(); }
  // The last frame on the screen as an opaque PNG file, as the window shows it.
  Status Screenshot(const std::filesystem::path& path) const;
  // Between frames: lets the screen sleep or keeps it awake as the game last asked.
  void ApplySleepTimeout();
  // Between frames: enters or leaves full screen as the player last chose.
  void ApplyFullscreenWish();

 private:
  WindowSession(Engine& engine, std::unique_ptr<Window> window)
      : engine_(engine), window_(std::move(window)) {}

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  FramePresenter* presenter_ = nullptr;  // owned by the engine
  UiOverlay ui_;
  std::unique_ptr<FrameTimeOverlay> frameTime_;
  int sleepTimeout_ = 0;
  bool sleepTimeoutApplied_ = false;
  FullscreenWish fullscreenApplied_ = FullscreenWish::Unchanged;
};

}  // namespace hc::app
