/*
 * Turns queued device events into input that stays fixed between frames. The Queue methods only
 * append; BeginFrame clears the last frame's results, applies what each channel may change, puts
 * the rest back in the queue and finally computes the axes. The getters then read those results
 * until the next BeginFrame. Key state lives in three bitsets, one for what is held and two for
 * this frame's edges, while touches carry their own phase.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace hc {
namespace {

using Type = InputEvent::Type;

// What an event changes: a key, a finger or a named axis override. Mouse motion, wheel and
// text accumulate and have no channel.
struct Channel {
  enum class Kind { None, Key, Finger, Axis } kind = Kind::None;
  int id = 0;
  std::string axis;
  // The ordering lets channels be stored in a std::set.
  auto operator<=>(const Channel&) const = default;
};

// Press and release of one key share a channel, as do all events of one finger, so they can hold
// each other back.
Channel ChannelOf(const InputEvent& event) {
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      return {Channel::Kind::Key, static_cast<int>(event.key), {}};
    case Type::TouchBegan:
    case Type::TouchMoved:
    case Type::TouchEnded:
      return {Channel::Kind::Finger, event.fingerId, {}};
    case Type::AxisOverride:
    case Type::AxisRelease:
      return {Channel::Kind::Axis, 0, event.text};
    case Type::MouseMove:
    case Type::MouseWarp:
    case Type::MouseMotion:
    case Type::MouseWheel:
    case Type::Text:
      break;
  }
  return {};
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

}  // namespace

// `axes_` is declared before the value vectors and so is initialized first; its size is already
// valid when they are sized from it.
InputState::InputState(std::vector<AxisDefinition> axes)
    : axes_(std::move(axes)), axisValues_(axes_.size(), 0.0f), axisRawValues_(axes_.size(), 0.0f) {}

void InputState::QueueKeyDown(KeyCode key) {
  queue_.push_back({.type = Type::KeyDown, .key = key});
}
void InputState::QueueKeyUp(KeyCode key) { queue_.push_back({.type = Type::KeyUp, .key = key}); }
// The physical key is recorded even when the remap gives it no logical key, so a settings screen
// can still see it. The remap is read now, not when the event is applied.
void InputState::QueuePhysicalKeyDown(KeyCode physical) {
  physicalQueue_.push_back(physical);
  for (KeyCode logical : remap_.LogicalFor(physical))
    queue_.push_back({.type = Type::KeyDown, .key = logical, .physical = physical});
}
void InputState::QueuePhysicalKeyUp(KeyCode physical) {
  for (KeyCode logical : remap_.LogicalFor(physical))
    queue_.push_back({.type = Type::KeyUp, .key = logical, .physical = physical});
}
void InputState::QueueMouseMotion(glm::vec2 delta) {
  queue_.push_back({.type = Type::MouseMotion, .position = delta});
}
// The axes read these values in UpdateAxes, so a change also covers motion already queued for the
// next frame.
void InputState::SetMouseLook(float sensitivity, bool invertY) {
  mouseSensitivity_ = sensitivity;
  mouseInvertY_ = invertY;
}
void InputState::QueueMouseButtonDown(int button) { QueueKeyDown(MouseButtonKey(button)); }
void InputState::QueueMouseButtonUp(int button) { QueueKeyUp(MouseButtonKey(button)); }
void InputState::QueueMouseMove(glm::vec2 position) {
  queue_.push_back({.type = Type::MouseMove, .position = position});
}
void InputState::QueueMouseWarp(glm::vec2 position) {
  queue_.push_back({.type = Type::MouseWarp, .position = position});
}
void InputState::QueueMouseWheel(float delta) {
  queue_.push_back({.type = Type::MouseWheel, .value = delta});
}
void InputState::QueueText(std::string_view text) {
  queue_.push_back({.type = Type::Text, .text = std::string(text)});
}
void InputState::QueueTouchBegan(int fingerId, glm::vec2 position) {
  queue_.push_back({.type = Type::TouchBegan, .position = position, .fingerId = fingerId});
}
void InputState::QueueTouchMoved(int fingerId, glm::vec2 position) {
  queue_.push_back({.type = Type::TouchMoved, .position = position, .fingerId = fingerId});
}
void InputState::QueueTouchEnded(int fingerId, glm::vec2 position) {
  queue_.push_back({.type = Type::TouchEnded, .position = position, .fingerId = fingerId});
}

void InputState::QueueAxisOverride(std::string_view name, float value) {
  // An unknown name is rejected here, at the caller, and not later inside BeginFrame.
  if (!HasAxis(name)) {
    throw std::invalid_argument("InputState::QueueAxisOverride: no input axis named \"" +
                                std::string(name) + "\"; override not queued");
  }
  queue_.push_back({.type = Type::AxisOverride, .value = value, .text = std::string(name)});
}

// Releasing an axis that has no override is harmless: the erase finds nothing.
void InputState::QueueAxisRelease(std::string_view name) {
  queue_.push_back({.type = Type::AxisRelease, .text = std::string(name)});
}

void InputState::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("InputState::SetScreenSize: " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not a screen size; kept " +
                                std::to_string(screenSize_.x) + "x" +
                                std::to_string(screenSize_.y));
  }
  screenSize_ = {width, height};
}

void InputState::BeginFrame(float unscaledDeltaTime) {
  // Only the edges are cleared. `held_` carries over, because a key stays down until its release
  // is applied.
  down_.reset();
  up_.reset();
  inputString_.clear();
  mouseDelta_ = glm::vec2(0.0f);
  wheelDelta_ = 0.0f;
  // Only the first press is kept. Physical presses are not held back by channels, so this can name
  // a key whose logical press is still waiting.
  physicalDown_ = physicalQueue_.empty() ? KeyCode::None : physicalQueue_.front();
  physicalQueue_.clear();
  // An ended touch stays readable for the frame in which it ended and is dropped at the start of
  // the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.0f);
  }

  // A channel's second change waits for the next frame, and so does everything queued behind
  // it on that channel, so the order of a channel's events is kept.
  std::vector<InputEvent> pending;
  // The swap empties the queue, so events put back below keep their order and come ahead of those
  // queued before the next frame.
  pending.swap(queue_);
  std::set<Channel> changed;
  std::set<Channel> waiting;
  for (InputEvent& event : pending) {
    const Channel channel = ChannelOf(event);
    if (channel.kind != Channel::Kind::None) {
      // Without this check, a finger's move could be applied ahead of the end or start it was
      // queued behind.
      if (waiting.contains(channel)) {
        queue_.push_back(std::move(event));
        continue;
      }
      // IsChange sees the state left by the events already applied in this loop. Down, up, down of
      // one key queued together therefore takes three frames: the first down applies, the up
      // waits, and the second down waits behind it.
      if (IsChange(event) && !changed.insert(channel).second) {
        waiting.insert(channel);
        queue_.push_back(std::move(event));
        continue;
      }
    }
    Apply(event);
    // Repeats that change nothing are reported too; a postponed event is reported only in the
    // frame that applies it.
    if (appliedListener_) appliedListener_(event);
  }
  // The axes come last so that they see this frame's keys, motion and wheel.
  UpdateAxes(unscaledDeltaTime);
}

// Tells whether applying the event now would use up its channel's one change for the frame. A
// repeated press of a held key does not, so the real release behind it still applies in the same
// frame.
bool InputState::IsChange(const InputEvent& event) const {
  const auto live = [&] {
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
      return t.fingerId == event.fingerId && t.phase != TouchPhase::Ended;
    });
  };
  switch (event.type) {
    case Type::KeyDown:
      return event.key != KeyCode::None && !held_[Index(event.key)];
    case Type::KeyUp:
      return event.key != KeyCode::None && held_[Index(event.key)];
    case Type::TouchBegan:
      return !live();
    case Type::TouchEnded:
      return live();
    case Type::AxisOverride:
      // An override counts even when the value is the same, so two overrides of one axis take two
      // frames.
      return true;
    case Type::AxisRelease:
      return axisOverrides_.contains(event.text);
    // A move is no change but still has a finger channel. Began, moved and ended queued together
    // apply the first two now and leave the end for the next frame.
    case Type::TouchMoved:
    case Type::MouseMove:
    case Type::MouseWarp:
    case Type::MouseMotion:
    case Type::MouseWheel:
    case Type::Text:
      break;
  }
  return false;
}

void InputState::Apply(const InputEvent& event) {
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp: {
      const bool down = event.type == Type::KeyDown;
      // Returning early keeps a repeated press from raising the went-down flag again. It also
      // keeps the None bit clear, which UpdateAxes relies on.
      if (event.key == KeyCode::None || held_[Index(event.key)] == down) return;
      held_[Index(event.key)] = down;
      (down ? down_ : up_)[Index(event.key)] = true;
      return;
    }
    case Type::MouseMove:
      // The first position a window reports is where the pointer was, not a motion from the
      // corner: otherwise the first look would turn by the whole screen.
      if (mousePlaced_) mouseDelta_ += event.position - mousePosition_;
      mousePosition_ = event.position;
      mousePlaced_ = true;
      return;
    // The new position becomes the base for the next move, so the jump itself never reaches the
    // mouse axes.
    case Type::MouseWarp:
      mousePosition_ = event.position;
      mousePlaced_ = true;
      return;
    case Type::MouseMotion:
      // Here `position` holds a delta, and the pointer position is left alone.
      mouseDelta_ += event.position;
      return;
    case Type::MouseWheel:
      wheelDelta_ += event.value;
      return;
    case Type::Text:
      inputString_ += event.text;
      return;
    case Type::TouchBegan:
    case Type::TouchMoved:
    case Type::TouchEnded:
      ApplyTouch(event);
      return;
    case Type::AxisOverride:
      axisOverrides_.insert_or_assign(event.text, event.value);
      return;
    case Type::AxisRelease:
      axisOverrides_.erase(event.text);
      return;
  }
}

// A start for a finger that is already down is ignored; its touch keeps its position and phase.
void InputState::ApplyTouch(const InputEvent& event) {
  Touch* touch = FindLiveTouch(event.fingerId);
  if (event.type == Type::TouchBegan) {
    if (!touch) touches_.push_back(Touch{event.fingerId, event.position, glm::vec2(0.0f),
                                         TouchPhase::Began});
    return;
  }
  // Moves and ends of a finger that is not down are stale and dropped.
  if (!touch || (event.type == Type::TouchMoved && event.position == touch->position)) return;
  // Several moves in one frame add up, so the delta spans the whole frame.
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  // The end overrides any other phase, while a touch that began this frame stays Began when it
  // moves, so its start is not hidden.
  if (event.type == Type::TouchEnded) {
    touch->phase = TouchPhase::Ended;
  } else if (touch->phase == TouchPhase::Stationary) {
    touch->phase = TouchPhase::Moved;
  }
}

// Skips ended touches, since a finger id may return while its old touch is still listed. The
// pointer is valid only until `touches_` next grows or shrinks.
Touch* InputState::FindLiveTouch(int fingerId) {
  const auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.fingerId == fingerId && t.phase != TouchPhase::Ended;
  });
  return it == touches_.end() ? nullptr : &*it;
}

void InputState::UpdateAxes(float deltaTime) {
  const auto held = [&](KeyCode a, KeyCode b) {
    // An unused key slot holds None, whose bit is never set, so it adds nothing.
    return held_[Index(a)] || held_[Index(b)] ? 1.0f : 0.0f;
  };
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    const AxisDefinition& axis = axes_[i];
    switch (axis.source) {
      case AxisSource::Keys:
        // Opposite keys held together cancel to 0, and the smoothed value then falls back at the
        // gravity rate.
        axisRawValues_[i] = held(axis.positiveKey, axis.altPositiveKey) -
                            held(axis.negativeKey, axis.altNegativeKey);
        axisValues_[i] = SmoothKeyAxis(axis, axisValues_[i], axisRawValues_[i], deltaTime);
        break;
      case AxisSource::MouseX:
        // Motion is already a per-frame amount, so it is not multiplied by the frame time: 20
        // pixels at 0.1 and a mouse sensitivity of 1 give 2.
        axisValues_[i] = axisRawValues_[i] = mouseDelta_.x * axis.sensitivity * mouseSensitivity_;
        break;
      case AxisSource::MouseY:
        axisValues_[i] = axisRawValues_[i] =
            mouseDelta_.y * axis.sensitivity * mouseSensitivity_ * (mouseInvertY_ ? -1.0f : 1.0f);
        break;
      case AxisSource::MouseWheel:
        axisValues_[i] = axisRawValues_[i] = wheelDelta_ * axis.sensitivity;
        break;
    }
  }
}

bool InputState::GetKey(KeyCode key) const { return held_[Index(key)]; }
bool InputState::GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
bool InputState::GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
bool InputState::GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
bool InputState::GetMouseButtonDown(int button) const {
  return GetKeyDown(MouseButtonKey(button));
}
bool InputState::GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }

float InputState::GetAxis(std::string_view name) const {
  return ReadAxis(name, axisValues_, "GetAxis");
}

float InputState::GetAxisRaw(std::string_view name) const {
  return ReadAxis(name, axisRawValues_, "GetAxisRaw");
}

// Shared by both getters; `caller` only names the one at fault in the error text.
float InputState::ReadAxis(std::string_view name, const std::vector<float>& values,
                           const char* caller) const {
  // An override hides the axis without stopping it. UpdateAxes keeps running underneath, so a
  // release returns straight to the current device value.
  if (const auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
  std::optional<float> strongest;
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    // Rows are compared by magnitude but keep their sign: -0.8 beats 0.5. On a tie the earlier row
    // wins.
    if (axes_[i].name == name && (!strongest || std::fabs(values[i]) > std::fabs(*strongest))) {
      strongest = values[i];
    }
  }
  // The optional tells an unknown name apart from an axis that rests at 0.
  if (!strongest) {
    throw std::invalid_argument(std::string("Input::") + caller + ": no input axis named \"" +
                                std::string(name) + "\"");
  }
  return *strongest;
}

bool InputState::HasAxis(std::string_view name) const {
  return std::any_of(axes_.begin(), axes_.end(),
                     [&](const AxisDefinition& axis) { return axis.name == name; });
}

// The count includes touches that ended this frame. The reference should not be kept past the next
// BeginFrame, which may move or remove the touch.
const Touch& InputState::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                            std::to_string(touchCount()) + " touches this frame");
  }
  return touches_[static_cast<std::size_t>(index)];
}

}  // namespace hc
