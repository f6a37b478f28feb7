#pragma once

#include <SDL.h>

#include <bitset>
#include <functional>
#include <glm/glm.hpp>

#include "engine/input/input_source.h"
#include "engine/window/gamepad_mapper.h"

namespace hc {

class Window;

// What the window tells the app besides input.
struct WindowEventHandlers {
  // Lost (false) or regained (true) the keyboard focus: the app pauses and resumes on it.
  std::function<void(bool focused)> focusChanged;
  // The player closed the window.
  std::function<void()> quitRequested;
  // The drawable surface changed size, in pixels.
  std::function<void(glm::ivec2 pixels)> resized;
};

// Pumps SDL's events into the input state once a frame: keys, mouse buttons, motion (in pixels,
// origin bottom-left) and wheel, typed text, game controllers through their bindings, and the
// window's focus, size and close events. Keyboard keys and mouse buttons are physical keys, pressing
// the logical keys of the input's remap; the pointer is captured while play asks for it. Losing the focus lets go of every key and button this
// source holds, so none sticks down while the player is elsewhere.
class SdlInputSource : public InputSource {
 public:
  // `window` may be null (events then count window units as pixels).
  SdlInputSource(const Window* window, GamepadBindings bindings, WindowEventHandlers handlers);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(InputState& state, float unscaledDeltaTime) override;
  // One event, as Poll hands each pending one over.
  void Handle(const SDL_Event& event, InputState& state);

 private:
  // Drawable pixels per window unit.
  float PixelScale() const;
  glm::vec2 ToPixels(int x, int y, const InputState& state) const;
  void Resized(glm::ivec2 windowUnits, InputState& state);
  void ReleaseHeld(InputState& state);

  const Window* window_;
  GamepadMapper gamepads_;
  WindowEventHandlers handlers_;
  std::bitset<kKeyCodeCount> held_;
  bool sizeKnown_ = false;
  bool cursorCaptured_ = false;
};

}  // namespace hc
