#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/platform/status.h"
#include "engine/window/window_options.h"

namespace hc {

// The game's window on SDL2 with its OpenGL 3.3 core context, current on the thread that
// opened it. Resizable; buffer swaps wait for the display's refresh when the driver allows it.
// Close it only after everything drawn with its context has been destroyed.
class Window {
 public:
  // Fails, saying why and what to do, without a display (see MissingDisplayReason), or when SDL
  // or the driver refuses the window or the context.
  static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // In the desktop's units; on high-density displays the drawable has more pixels.
  glm::ivec2 size() const;
  // Pixels of the surface drawn into.
  glm::ivec2 drawableSize() const;
  // The display's refresh rate in Hz; 60 when the display does not say.
  int refreshRate() const;
  // Whether buffer swaps wait for the display's refresh.
  bool vsync() const { return vsync_; }
  void SwapBuffers();
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window(SDL_Window* window, SDL_GLContext context, bool vsync)
      : window_(window), context_(context), vsync_(vsync) {}

  SDL_Window* window_;
  SDL_GLContext context_;
  bool vsync_;
};

}  // namespace hc
