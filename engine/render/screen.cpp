/*
 * Stores the drawing size per engine, so each starts at 1280x720 until SetSize changes it.
 */
#include "engine/render/screen.h"

#include "engine/core/engine.h"
#include <stdexcept>
#include <string>

namespace hc {

namespace {
struct ScreenSize {
  glm::ivec2 pixels{1280, 720};
};
glm::ivec2& Current() { return CurrentService<ScreenSize>().pixels; }
}  // namespace

glm::ivec2 Screen::size() { return Current(); }

void Screen::SetSize(int width, int height) {
  // The check comes before the assignment, so the message can quote the size still in force:
  // SetSize(0, 720) on a new engine reports "0x720" and "kept 1280x720".
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not a size; kept " +
                                std::to_string(Current().x) + "x" + std::to_string(Current().y));
  Current() = {width, height};
}

}  // namespace hc
