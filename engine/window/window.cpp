/*
 * Opens an SDL2 window with an OpenGL context, reports its sizes and refresh rate, and closes it
 * again. Open takes its steps in a fixed order, and when the window or the context fails it undoes
 * the earlier steps before returning the message. On success the Window object owns the window,
 * the context and one start of the video subsystem, and its destructor gives them back in reverse.
 */
#include "engine/window/window.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/window/display_check.h"

namespace hc {

namespace {
using Opened = Result<std::unique_ptr<Window>>;
}  // namespace

Opened Window::Open(const WindowOptions& options) {
  if (std::string why = MissingDisplayReason(); !why.empty())
    return Opened::Failure("window: " + why);
  if (options.width <= 0 || options.height <= 0)
    return Opened::Failure("window: " + std::to_string(options.width) + "x" +
                           std::to_string(options.height) + " is not a window size");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Opened::Failure(std::string("window: SDL video does not start: ") + SDL_GetError());

  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    // Copied before the cleanup, because later SDL calls may overwrite the error text.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Opened::Failure("window: SDL cannot make a " + std::to_string(options.width) + "x" +
                           std::to_string(options.height) + " window: " + error);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Opened::Failure("window: no OpenGL 3.3 core context: " + error);
  }
  SDL_GL_MakeCurrent(window, context);
  // Adaptive sync when offered, else plain sync to the display's refresh.
  bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  SDL_StartTextInput();
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<Window> opened(new Window(window, context, vsync));
  // The surface can differ from options.width and options.height on a high-density display or in
  // fullscreen, so its real size is asked for.
  glm::ivec2 pixels = opened->drawableSize();
  Screen::SetSize(pixels.x, pixels.y);
  return opened;
}

Window::~Window() {
  SDL_StopTextInput();
  // The context goes before the window it was made for, and the video subsystem last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a rate of 0 when it is unspecified, which ends in the same fallback as a failed
  // query.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return 60;
  return mode.refresh_rate;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace hc
