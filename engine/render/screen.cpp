#include "engine/render/screen.h"

#include <stdexcept>
#include <string>

namespace hc {

namespace {
glm::ivec2& Current() {
  static glm::ivec2 size{1280, 720};
  return size;
}
}  // namespace

glm::ivec2 Screen::size() { return Current(); }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not a size; kept " +
                                std::to_string(Current().x) + "x" + std::to_string(Current().y));
  Current() = {width, height};
}

}  // namespace hc
