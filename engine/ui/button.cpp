#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace hc {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

Vec4 Button::DisplayColor() const {
  if (!interactable) return color * disabledColor;
  if (pressed_) return color * pressedColor;
  // The keyboard's focus shows as a lighter button.
  const EventSystem* events = EventSystem::current();
  if (events && events->focusedGameObject() == gameObject()) return Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.4f), color.w);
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
