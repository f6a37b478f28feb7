#include "engine/ui/button.h"

namespace hc {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

Vec4 Button::DisplayColor() const {
  if (!interactable) return color * disabledColor;
  if (pressed_) return color * pressedColor;
  return color;
}

void Button::OnDisable() { EndPress(); }

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable || pressed_) return;
  pressed_ = true;
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) { EndPress(); }

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// Listeners that track "held" (touch buttons) must never be left with a press that has no end.
void Button::EndPress() {
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.Invoke();
}

}  // namespace hc
