/*
 * Sets up the window, its renderer, the presenter with its overlays, the input sources and the
 * sound device. The engine owns the presenter while the session owns the window and renderer it
 * draws with, so the destructor takes the systems out of the engine before freeing those. The two
 * Apply methods compare the game's wish with what was last applied and call SDL only on a change.
 */
#include "app/window_session.h"

#include "app/sdl_touch_source.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/app_services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/window/gamepad_bindings.h"
#include "engine/window/png_file.h"
#include "engine/window/sdl_input_source.h"

namespace hc::app {

Result<std::unique_ptr<WindowSession>> WindowSession::Open(const WindowOptions& options,
                                                           Engine& engine, InputSystem& input,
                                                           ads::AdOverlayLayer& ads) {
  using Opened = Result<std::unique_ptr<WindowSession>>;
  auto window = Window::Open(options);
  if (!window) return Opened::Failure(window.Error());
  // From here on a failed return destroys the session, so the destructor must cope with one half
  // set up: presenter_ and frameTime_ may still be null.
  std::unique_ptr<WindowSession> s(new WindowSession(engine, std::move(window).Value()));

  auto renderer = GlRenderer::Create();
  if (!renderer) return Opened::Failure("window: " + renderer.Error());
  s->renderer_ = std::move(renderer).Value();

  s->presenter_ =
      &engine.services().Install(std::make_unique<FramePresenter>(*s->window_, *s->renderer_));
  s->presenter_->AddOverlay(&s->ui_);
  s->presenter_->AddOverlay(&ads);
  if (auto overlay = FrameTimeOverlay::Create(); overlay) {
    s->frameTime_ = std::move(overlay).Value();
    engine.AddSystem(s->frameTime_.get());
    s->presenter_->AddOverlay(s->frameTime_.get());
  } else {
    log::EngineError(overlay.Error() + "; the game runs without it");
  }

  // The interface is laid out on the window's pixels from the first frame on.
  glm::ivec2 pixels = s->window_->drawableSize();
  Input::Current().SetScreenSize(pixels.x, pixels.y);
  WindowEventHandlers handlers;
  handlers.focusChanged = [&engine](bool focused) { engine.SetApplicationPaused(!focused); };
  handlers.quitRequested = [] { RequestQuit(); };
  input.AddSource(std::make_unique<SdlInputSource>(
      s->window_.get(), GamepadBindings::LoadOrCreate(DataFolder::Path()), std::move(handlers)));
  // Added after SdlInputSource, which pumps SDL's events, so that a poll finds the finger events
  // of the same frame.
  input.AddSource(std::make_unique<SdlTouchSource>());

  Audio::OpenDevice();
  return s;
}

WindowSession::~WindowSession() {
  if (frameTime_) engine_.RemoveSystem(frameTime_.get());
  if (presenter_) engine_.RemoveSystem(presenter_);
  Audio::UseSilentBackend();
  frameTime_.reset();
  renderer_.reset();
  window_.reset();
}

Status WindowSession::Screenshot(const std::filesystem::path& path) const {
  // Blended overlays leave the frame's alpha below 1 where they cover the scene; the window
  // itself has no alpha, so neither has its picture.
  FrameImage frame = renderer_->ReadFrame();
  // Alpha is the fourth byte of each RGBA pixel: indices 3, 7, 11 and so on.
  for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  return WritePng(frame, path);
}

void WindowSession::ApplySleepTimeout() {
  const int timeout = SleepTimeout();
  // The flag makes the first call apply even a timeout of 0, which sleepTimeout_ already holds.
  if (sleepTimeoutApplied_ && timeout == sleepTimeout_) return;
  sleepTimeout_ = timeout;
  sleepTimeoutApplied_ = true;
  if (timeout == SleepTimeout::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void WindowSession::ApplyFullscreenWish() {
  const FullscreenWish wish = FullscreenWanted();
  if (wish == FullscreenWish::Unchanged || wish == fullscreenApplied_) return;
  // Noted before the attempt, so a switch that fails is logged once and not tried again each frame
  // until the wish changes.
  fullscreenApplied_ = wish;
  const Uint32 flags = wish == FullscreenWish::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(window_->sdlWindow(), flags) != 0)
    log::EngineError(std::string("window: full screen could not be ") + (flags ? "entered" : "left") + ": " +
                     SDL_GetError() + "; the window stays as it is");
}

}  // namespace hc::app
