#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace hc {

// Game code's view of input: static queries over the current engine's InputState (one of its
// services), which the InputSystem advances at frame step 1.
class Input {
 public:
  static InputState& Current();

  static bool GetKey(KeyCode key) { return Current().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return Current().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return Current().GetKeyUp(key); }
  static bool GetMouseButton(int button) { return Current().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
  static bool anyKey() { return Current().anyKey(); }
  static bool anyKeyDown() { return Current().anyKeyDown(); }
  // Pixels, origin bottom-left, y up.
  static glm::vec2 mousePosition() { return Current().mousePosition(); }
  static float GetAxis(std::string_view name) { return Current().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return Current().GetAxisRaw(name); }
  static const std::string& inputString() { return Current().inputString(); }
  static int touchCount() { return Current().touchCount(); }
  static const Touch& GetTouch(int index) { return Current().GetTouch(index); }
};

}  // namespace hc
