/*
 * Turns calls from code into queued input events that last over several frames. The public request
 * methods only describe an action and append it through Add(); nothing reaches the InputState
 * until Poll() runs. Poll() takes each action through Start(), then Continue() on the polls in
 * between, and Finish() once its time is up, after which the action is erased. The release methods
 * end a hold by shortening it, so the release event still comes from Poll().
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace hc {
namespace {

// Frame times summed over many frames land a hair short of the exact hold length.
constexpr double kTimeSlack = 1e-5;

// Reads the screen size at each call, so the later points of a touch follow a resize that happens
// while the finger is down.
glm::vec2 ToPixels(glm::vec2 viewport, const InputState& state) {
  return viewport * glm::vec2(state.screenSize());
}

}  // namespace

ScriptedInput::Request ScriptedInput::HoldKey(KeyCode key, float seconds) {
  return Add(Action{.kind = Action::Kind::Key, .key = key, .seconds = seconds}, "HoldKey");
}

ScriptedInput::Request ScriptedInput::TapKey(KeyCode key) { return HoldKey(key, 0.0f); }

ScriptedInput::Request ScriptedInput::MouseButton(int button, float viewportX, float viewportY,
                                float holdSeconds) {
  // MouseButtonKey() throws for a bad button while the action is still being built, so nothing is
  // queued in that case.
  return Add(Action{.kind = Action::Kind::MouseButton,
             .key = MouseButtonKey(button),
             .from = {viewportX, viewportY},
             .seconds = holdSeconds},
      "MouseButton");
}

ScriptedInput::Request ScriptedInput::HoldAxis(std::string name, float value, float seconds) {
  return Add(Action{.kind = Action::Kind::Axis, .name = std::move(name), .value = value,
             .seconds = seconds},
      "HoldAxis");
}

ScriptedInput::Request ScriptedInput::TypeText(std::string text) {
  return Add(Action{.kind = Action::Kind::Text, .name = std::move(text)}, "TypeText");
}

ScriptedInput::Request ScriptedInput::Touch(int fingerId, glm::vec2 fromViewport, glm::vec2 toViewport,
                          float seconds) {
  return Add(Action{.kind = Action::Kind::Touch,
             .fingerId = fingerId,
             .from = fromViewport,
             .to = toViewport,
             .seconds = seconds},
      "Touch");
}

// `caller` only serves the error text. Ids are incremented before use, so the first request is 1.
ScriptedInput::Request ScriptedInput::Add(Action action, const char* caller) {
  if (action.seconds < 0.0) {
    throw std::invalid_argument(std::string("ScriptedInput::") + caller + ": negative duration " +
                                std::to_string(action.seconds) + " s; nothing queued");
  }
  action.request = ++lastRequest_;
  actions_.push_back(std::move(action));
  return lastRequest_;
}

// Lowering `seconds` to the time already elapsed makes the next poll's end test succeed, even for
// an infinite hold. An action that has not started has elapsed 0 and becomes a zero-length hold:
// down at the next poll, up at the one after.
template <class Matches>
bool ScriptedInput::EndAtNextPoll(Matches matches) {
  bool any = false;
  for (Action& action : actions_) {
    if (!matches(action)) continue;
    // The next poll adds a frame to `elapsed`, which then reaches the hold's end.
    action.seconds = std::min(action.seconds, action.elapsed);
    any = true;
  }
  return any;
}

bool ScriptedInput::ReleaseKey(KeyCode key) {
  return EndAtNextPoll([key](const Action& a) {
    // A mouse action stores its button's key, so releasing Mouse0 also ends holds made with
    // MouseButton(0, ...).
    return (a.kind == Action::Kind::Key || a.kind == Action::Kind::MouseButton) && a.key == key;
  });
}

bool ScriptedInput::ReleaseAxis(const std::string& name) {
  return EndAtNextPoll([&name](const Action& a) { return a.kind == Action::Kind::Axis && a.name == name; });
}

bool ScriptedInput::Pending(Request request) const {
  return std::any_of(actions_.begin(), actions_.end(), [request](const Action& a) { return a.request == request; });
}

// The poll that starts an action adds no time to it. A 0.5 s hold at 60 fps starts in poll 1,
// gains 1/60 s in each later poll and reaches 0.5 s in poll 31, where it is released.
void ScriptedInput::Poll(InputState& state, float unscaledDeltaTime) {
  for (std::size_t i = 0; i < actions_.size();) {
    Action& action = actions_[i];
    bool done = false;
    if (!action.started) {
      try {
        Start(action, state);
      } catch (...) {
        // Dropping the failed action before rethrowing keeps it from throwing again at every later
        // poll. The actions behind it wait for the next call.
        actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
        throw;
      }
      action.started = true;
      // Text has no release, so it is complete in the poll that starts it and is erased without
      // passing through Finish().
      done = action.kind == Action::Kind::Text;
    } else {
      action.elapsed += unscaledDeltaTime;
      // Without the slack, a rounded sum just under the hold length would keep the key down one
      // frame too long.
      done = action.elapsed + kTimeSlack >= action.seconds;
      if (done) {
        Finish(action, state);
      } else {
        Continue(action, state);
      }
    }
    if (done) {
      // The erase moves the next action into slot i, so i advances only when the current action
      // stays. `action` must not be used after this.
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ScriptedInput::Start(const Action& action, InputState& state) {
  switch (action.kind) {
    case Action::Kind::MouseButton:
      // The warp is queued ahead of the press so that the button goes down at the requested point.
      state.QueueMouseWarp(ToPixels(action.from, state));
      state.QueuePhysicalKeyDown(action.key);
      break;
    case Action::Kind::Key:
      state.QueuePhysicalKeyDown(action.key);
      break;
    case Action::Kind::Axis:
      state.QueueAxisOverride(action.name, action.value);
      break;
    case Action::Kind::Text:
      state.QueueText(action.name);
      break;
    case Action::Kind::Touch:
      state.QueueTouchBegan(action.fingerId, ToPixels(action.from, state));
      break;
  }
}

void ScriptedInput::Continue(const Action& action, InputState& state) {
  if (action.kind != Action::Kind::Touch) return;
  // Poll() gets here only while `elapsed` is short of `seconds`, so the divisor is not zero. A 2 s
  // slide at 0.5 s gives 0.25, a quarter of the way; an infinite one gives 0 and stays at `from`.
  const auto progress = static_cast<float>(action.elapsed / action.seconds);
  state.QueueTouchMoved(action.fingerId,
                        ToPixels(glm::mix(action.from, action.to, progress), state));
}

void ScriptedInput::Finish(const Action& action, InputState& state) {
  switch (action.kind) {
    case Action::Kind::Key:
    case Action::Kind::MouseButton:
      state.QueuePhysicalKeyUp(action.key);
      break;
    case Action::Kind::Axis:
      state.QueueAxisRelease(action.name);
      break;
    case Action::Kind::Touch:
      // The last move falls short of the end, so the finger lifts at `to` itself.
      state.QueueTouchEnded(action.fingerId, ToPixels(action.to, state));
      break;
    case Action::Kind::Text:
      break;
  }
}

}  // namespace hc
