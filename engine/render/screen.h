#pragma once

#include <glm/glm.hpp>

namespace hc {

// The size in pixels of what cameras draw into: the window's drawable surface, or the
// headless default of 1280x720. Camera pixel sizes and screen points are measured in it.
class Screen {
 public:
  static int width() { return size().x; }
  static int height() { return size().y; }
  static glm::ivec2 size();
  // Throws std::invalid_argument for a non-positive size and keeps the old one.
  static void SetSize(int width, int height);
};

}  // namespace hc
