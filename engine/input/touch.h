#pragma once

#include <glm/glm.hpp>

namespace hc {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen during the current frame. An ended touch is reported for the frame
// it lifted in and is gone the frame after.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0.0f};  // pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace hc
