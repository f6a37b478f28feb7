#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_source.h"
#include "engine/input/key_code.h"

namespace hc {

// Input played from code: tests and automation scripts. Every request starts at the next poll
// and runs beside the others; holds count real (unscaled) time from the frame they start in, so
// a 0.5 s hold at 60 fps is down for 30 frames and released on the 31st. A hold of 0 is down for
// one frame and up the next. Viewport coordinates run 0..1 from the bottom-left and become
// pixels with the state's screen size when the request starts.
class ScriptedInput : public InputSource {
 public:
  // Negative durations throw std::invalid_argument and queue nothing.
  void HoldKey(KeyCode key, float seconds);
  void TapKey(KeyCode key);
  // Places the pointer at the viewport point, then holds the button (0 left, 1 right, 2 middle).
  void MouseButton(int button, float viewportX, float viewportY, float holdSeconds);
  // Forces the named axis to `value` for the duration; an unknown axis throws from Poll.
  void HoldAxis(std::string name, float value, float seconds);
  // Typed text for one frame.
  void TypeText(std::string text);
  // A finger that goes down at `from`, slides evenly to `to` and lifts after `seconds`.
  void Touch(int fingerId, glm::vec2 fromViewport, glm::vec2 toViewport, float seconds);

  // True while a request has not yet been released.
  bool Busy() const { return !actions_.empty(); }

  void Poll(InputState& state, float unscaledDeltaTime) override;

 private:
  struct Action {
    enum class Kind { Key, MouseButton, Axis, Text, Touch };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    std::string name{};  // axis name or typed text
    float value = 0.0f;
    int fingerId = 0;
    glm::vec2 from{0.0f};  // viewport
    glm::vec2 to{0.0f};
    double seconds = 0.0;
    double elapsed = 0.0;
    bool started = false;
  };

  void Add(Action action, const char* caller);
  static void Start(const Action& action, InputState& state);
  static void Continue(const Action& action, InputState& state);
  static void Finish(const Action& action, InputState& state);

  std::vector<Action> actions_;
};

}  // namespace hc
