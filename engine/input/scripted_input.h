#pragma once

#include <cstdint>
#include <limits>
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
// pixels with the state's screen size when the request starts. Keys and buttons are physical: they
// press what the player's remap gives them.
class ScriptedInput : public InputSource {
 public:
  // Names one request, to ask whether it is still running.
  using Request = std::uint64_t;
  // A hold this long lasts until it is released.
  static constexpr float kUntilReleased = std::numeric_limits<float>::infinity();

  // Negative durations throw std::invalid_argument and queue nothing.
  Request HoldKey(KeyCode key, float seconds);
  Request TapKey(KeyCode key);
  // Places the pointer at the viewport point, then holds the button (0 left, 1 right, 2 middle).
  Request MouseButton(int button, float viewportX, float viewportY, float holdSeconds);
  // Forces the named axis to `value` for the duration; an unknown axis throws from Poll.
  Request HoldAxis(std::string name, float value, float seconds);
  // Typed text for one frame.
  Request TypeText(std::string text);
  // A finger that goes down at `from`, slides evenly to `to` and lifts after `seconds`.
  Request Touch(int fingerId, glm::vec2 fromViewport, glm::vec2 toViewport, float seconds);

  // Ends the holds of a key (a mouse button's key included) or of an axis at the next poll; a
  // hold that has not started yet is down for that one poll. False when nothing held it.
  bool ReleaseKey(KeyCode key);
  bool ReleaseAxis(const std::string& name);

  // True while a request, or this one, has not yet been released.
  bool Busy() const { return !actions_.empty(); }
  bool Pending(Request request) const;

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
    Request request = 0;
  };

  Request Add(Action action, const char* caller);
  // Shortens the matching holds so that they end at the next poll; false when none matched.
  template <class Matches>
  bool EndAtNextPoll(Matches matches);
  static void Start(const Action& action, InputState& state);
  static void Continue(const Action& action, InputState& state);
  static void Finish(const Action& action, InputState& state);

  std::vector<Action> actions_;
  Request lastRequest_ = 0;
};

}  // namespace hc
