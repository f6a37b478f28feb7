#pragma once

#include "engine/core/math.h"

namespace hc {

// One pointer's step as the event system reports it. Positions are screen pixels, origin
// bottom-left.
struct PointerEvent {
  static constexpr int kMouse = -1;

  int pointerId = kMouse;  // kMouse for mouse button 0, else the touch's finger id
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  Vec2 delta{0.0f};  // moved since the last report
};

// What a component implements to receive the pointer. The event system sends a press to the
// first active and enabled handler on the hit object or its parents; that handler then gets the
// release, and the click when the release lands on it again. A drag goes to the first handler
// that Drags(), which may be a parent (a scroll list holding buttons); when it is not the pressed
// handler, the press no longer clicks.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

  // Whether a press makes this the selected element (interactable controls).
  virtual bool Selects() const { return false; }
  // Whether this handler takes drags.
  virtual bool Drags() const { return false; }
};

}  // namespace hc
