#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/key_code.h"

namespace hc {

// One raw device event as InputState queues it between frames. Only the fields of its type
// are meaningful.
struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseMove,   // motion to `position`, read by the mouse axes
    MouseWarp,   // a jump to `position` that is not motion
    MouseMotion,  // motion by `position` of a captured pointer, which itself stays put
    MouseWheel,  // `value`
    Text,        // `text`
    TouchBegan,  // `fingerId` at `position`
    TouchMoved,
    TouchEnded,
    AxisOverride,  // axis `text` forced to `value`
    AxisRelease,   // axis `text` back to its devices
  };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  glm::vec2 position{0.0f};  // pixels, origin bottom-left
  float value = 0.0f;
  int fingerId = 0;
  std::string text{};
  // For a key event queued through the key remap: the physical key that was pressed.
  KeyCode physical = KeyCode::None;
};

}  // namespace hc
