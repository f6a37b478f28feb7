/*
 * Drains SDL's event queue into the engine's InputState and calls the window handlers on focus,
 * size and quit events. Poll first settles the screen size and the pointer capture, then passes
 * each pending event to Handle. Handle queues keys, buttons, motion, wheel and text on the state,
 * and gives event types it has no case for to the gamepad mapper. The held_ bits follow keys and
 * mouse buttons that are down, so that losing the focus can release them.
 */
#include "engine/window/sdl_input_source.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/render/screen.h"
#include "engine/window/sdl_key_map.h"
#include "engine/window/window.h"

namespace hc {

namespace {
// One notch of a mouse wheel, in the units of the "Mouse ScrollWheel" axis.
constexpr float kWheelNotch = 0.1f;
}  // namespace

SdlInputSource::SdlInputSource(const Window* window, GamepadBindings bindings,
                               WindowEventHandlers handlers)
    : window_(window), gamepads_(std::move(bindings)), handlers_(std::move(handlers)) {
  // A failure is logged and construction goes on, since keyboard and mouse do not depend on this
  // subsystem.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::EngineError(std::string("game controllers are not available: ") + SDL_GetError() +
                     "; keyboard and mouse only");
}

SdlInputSource::~SdlInputSource() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::Poll(InputState& state, float) {
  // Tried again on later polls until Resized accepts a size; ToPixels needs the screen height to
  // flip rows.
  if (!sizeKnown_ && window_) Resized(window_->size(), state);
  if (state.cursorLocked() != cursorCaptured_) {
    // Without a capturing driver (the off-screen one) the pointer simply stays free.
    cursorCaptured_ = state.cursorLocked();
    SDL_SetRelativeMouseMode(cursorCaptured_ ? SDL_TRUE : SDL_FALSE);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, state);
}

float SdlInputSource::PixelScale() const {
  if (!window_) return 1;
  glm::ivec2 units = window_->size();
  return units.y > 0 ? static_cast<float>(window_->drawableSize().y) / static_cast<float>(units.y)
                     : 1.0f;
}

// With a scale of 2 and a screen 1440 pixels high, window row 0 becomes 1439 and row 100 becomes
// 1239.
glm::vec2 SdlInputSource::ToPixels(int x, int y, const InputState& state) const {
  float s = PixelScale();
  // SDL counts rows from the top; the engine's pixels from the bottom.
  return {static_cast<float>(x) * s,
          static_cast<float>(state.screenSize().y - 1) - static_cast<float>(y) * s};
}

// With a window, the drawable size is read afresh and windowUnits is ignored; without one,
// windowUnits stands in for pixels.
void SdlInputSource::Resized(glm::ivec2 windowUnits, InputState& state) {
  glm::ivec2 pixels = window_ ? window_->drawableSize() : windowUnits;
  if (pixels.x <= 0 || pixels.y <= 0) return;  // minimised
  state.SetScreenSize(pixels.x, pixels.y);
  Screen::SetSize(pixels.x, pixels.y);
  sizeKnown_ = true;
  if (handlers_.resized) handlers_.resized(pixels);
}

// Queues a key up for each bit set in held_, then clears them all, so a second focus loss in a row
// queues nothing more.
void SdlInputSource::ReleaseHeld(InputState& state) {
  for (int k = 0; k < kKeyCodeCount; ++k) {
    if (!held_.test(static_cast<std::size_t>(k))) continue;
    auto key = static_cast<KeyCode>(k);
    state.QueuePhysicalKeyUp(key);
  }
  held_.reset();
}

void SdlInputSource::Handle(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat events are dropped, so holding a key queues a single press.
      if (event.key.repeat) break;
      KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      bool down = event.type == SDL_KEYDOWN;
      held_.set(static_cast<std::size_t>(key), down);
      if (down)
        state.QueuePhysicalKeyDown(key);
      else
        state.QueuePhysicalKeyUp(key);
      break;
    }
    case SDL_MOUSEMOTION:
      // Asks SDL instead of reading cursorCaptured_, which records the request even when the
      // driver refused it.
      if (SDL_GetRelativeMouseMode()) {
        const float s = PixelScale();
        // A relative motion has no origin, so only the sign of y turns: 3 units down at a scale of
        // 2 gives -6.
        state.QueueMouseMotion({static_cast<float>(event.motion.xrel) * s, -static_cast<float>(event.motion.yrel) * s});
      } else {
        state.QueueMouseMove(ToPixels(event.motion.x, event.motion.y, state));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = MouseButtonFromSdl(event.button.button);
      if (button < 0) break;
      // The press happens where the button event says, even without a motion event before it.
      state.QueueMouseWarp(ToPixels(event.button.x, event.button.y, state));
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      held_.set(static_cast<std::size_t>(MouseButtonKey(button)), down);
      if (down)
        state.QueuePhysicalKeyDown(MouseButtonKey(button));
      else
        state.QueuePhysicalKeyUp(MouseButtonKey(button));
      break;
    }
    case SDL_MOUSEWHEEL: {
      float notches = static_cast<float>(event.wheel.y);
      // A flipped wheel reports the opposite sign, so it is turned back: -2 becomes 2 notches,
      // which is 0.2 on the axis.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      state.QueueMouseWheel(notches * kWheelNotch);
      break;
    }
    case SDL_TEXTINPUT:
      state.QueueText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ReleaseHeld(state);
          if (handlers_.focusChanged) handlers_.focusChanged(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (handlers_.focusChanged) handlers_.focusChanged(true);
          break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized({event.window.data1, event.window.data2}, state);
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      if (handlers_.quitRequested) handlers_.quitRequested();
      break;
    default:
      gamepads_.Handle(event, state);
      break;
  }
}

}  // namespace hc
