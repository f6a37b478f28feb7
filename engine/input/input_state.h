#pragma once

#include <bitset>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_axis.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/key_remap.h"
#include "engine/input/touch.h"

namespace hc {

// The per-frame input model. Device events are queued at any time and take effect at the next
// BeginFrame, so went-down and went-up flags hold for exactly one frame. Each key, touch and axis
// override changes at most once per frame: a press and release queued in one frame read as down
// this frame and up the next. Pixel positions have their origin bottom-left, y up.
class InputState {
 public:
  explicit InputState(std::vector<AxisDefinition> axes = DefaultAxes());

  // Device events, applied in queue order by the next BeginFrame. Keys here are logical keys
  // (a game controller's buttons press them directly).
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  // A physical key of the keyboard or mouse: it presses the logical keys the remap gives it.
  void QueuePhysicalKeyDown(KeyCode physical);
  void QueuePhysicalKeyUp(KeyCode physical);
  void QueueMouseButtonDown(int button);  // 0 left, 1 right, 2 middle; throws otherwise
  void QueueMouseButtonUp(int button);
  void QueueMouseMove(glm::vec2 position);  // motion, read by "Mouse X" and "Mouse Y"
  void QueueMouseWarp(glm::vec2 position);  // places the pointer without motion
  void QueueMouseWheel(float delta);
  void QueueText(std::string_view text);
  void QueueTouchBegan(int fingerId, glm::vec2 position);
  void QueueTouchMoved(int fingerId, glm::vec2 position);
  void QueueTouchEnded(int fingerId, glm::vec2 position);
  // Forces a named axis (GetAxis and GetAxisRaw) until released; throws for an unknown axis.
  void QueueAxisOverride(std::string_view name, float value);
  void QueueAxisRelease(std::string_view name);

  // Relative mouse motion in pixels (y up), as a captured pointer reports it.
  void QueueMouseMotion(glm::vec2 delta);

  // The player's keys; a change applies to the physical presses queued after it.
  KeyRemap& remap() { return remap_; }
  const KeyRemap& remap() const { return remap_; }
  // The first physical key or mouse button pressed this frame, whatever it presses now (None
  // when there was none): what a settings screen binds when it waits for a key.
  KeyCode physicalKeyDown() const { return physicalDown_; }
  // Scales both mouse axes ("Mouse X", "Mouse Y"); invertY turns "Mouse Y" around.
  void SetMouseLook(float sensitivity, bool invertY);
  float mouseSensitivity() const { return mouseSensitivity_; }
  bool mouseInvertY() const { return mouseInvertY_; }
  // What play wants of the pointer: captured (hidden, relative motion, never leaving the window)
  // or free for menus. The window layer applies it.
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorLocked() const { return cursorLocked_; }

  // Throws std::invalid_argument for a non-positive size and keeps the old one.
  void SetScreenSize(int width, int height);
  glm::ivec2 screenSize() const { return screenSize_; }

  // Frame step 1: applies the queue and advances the axes by the unscaled frame time.
  void BeginFrame(float unscaledDeltaTime);

  // Hears every event as BeginFrame applies it (a recording of the run's input); empty: nobody.
  using AppliedListener = std::function<void(const InputEvent&)>;
  void SetAppliedListener(AppliedListener listener) { appliedListener_ = std::move(listener); }

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool anyKey() const { return held_.any(); }
  bool anyKeyDown() const { return down_.any(); }
  glm::vec2 mousePosition() const { return mousePosition_; }
  // Smoothed and unsmoothed axis values; throw std::invalid_argument for an unknown axis.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return inputString_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; throws std::out_of_range for a bad index.
  const Touch& GetTouch(int index) const;

 private:
  using Keys = std::bitset<kKeyCodeCount>;

  bool IsChange(const InputEvent& event) const;
  void Apply(const InputEvent& event);
  void ApplyTouch(const InputEvent& event);
  Touch* FindLiveTouch(int fingerId);
  void UpdateAxes(float deltaTime);
  float ReadAxis(std::string_view name, const std::vector<float>& values,
                 const char* caller) const;
  bool HasAxis(std::string_view name) const;

  std::vector<AxisDefinition> axes_;
  std::vector<float> axisValues_;     // smoothed, per row of axes_
  std::vector<float> axisRawValues_;  // per row of axes_
  std::map<std::string, float, std::less<>> axisOverrides_;
  std::vector<InputEvent> queue_;
  Keys held_, down_, up_;
  glm::vec2 mousePosition_{0.0f};
  bool mousePlaced_ = false;
  glm::vec2 mouseDelta_{0.0f};
  float wheelDelta_ = 0.0f;
  std::string inputString_;
  std::vector<Touch> touches_;
  glm::ivec2 screenSize_{1280, 720};
  AppliedListener appliedListener_;
  KeyRemap remap_;
  std::vector<KeyCode> physicalQueue_;
  KeyCode physicalDown_ = KeyCode::None;
  float mouseSensitivity_ = 1.0f;
  bool mouseInvertY_ = false;
  bool cursorLocked_ = false;
};

}  // namespace hc
