#pragma once

#include <string>

namespace hc {

// How the game window opens (--width, --height, --fullscreen). Fullscreen takes the desktop's
// resolution; the size is then the one the window returns to.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "HeroCity";
};

}  // namespace hc
