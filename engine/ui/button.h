#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace hc {

// An on-screen button: a sprite in its rectangle that raises onClick when pressed and released
// on it. It is drawn tinted by pressedColor while a pointer holds it and by disabledColor while
// it is not interactable. A button that is not interactable still catches the pointer, so
// nothing beneath it is pressed either.
class Button : public Graphic, public PointerHandler {
 public:
  bool interactable = true;
  std::string sprite;
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Event<> onClick;
  // A pointer went down on the interactable button; its press ended (released, or the button
  // was disabled while held).
  Event<> onPointerDown;
  Event<> onPointerUp;

  // A press, from a tap, a click or automation: raises onClick when the button is interactable
  // and active.
  void Click();
  // A pointer holds the button down.
  bool pressed() const { return pressed_; }

  Vec4 DisplayColor() const override;

  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  bool Selects() const override { return interactable; }

 private:
  void EndPress();

  bool pressed_ = false;
};

}  // namespace hc
