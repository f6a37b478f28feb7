/*
 * Turns pointer positions and calls into a constrained value and moves the fill and handle anchors
 * to match. Setters, Awake and the pointer handlers all end in Set, which stores, redraws and then
 * notifies, so listeners already see the new state.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_layout.h"

namespace hc {

void Slider::setValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float normalized) {
  setValue(mathf::Lerp(minValue, maxValue, normalized));
}

// Scene data may hold a value outside the range; it is brought inside without a notification.
void Slider::Awake() { Set(value_, false); }

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

float Slider::Constrain(float value) const {
  // Sorting the bounds allows minValue above maxValue; std::clamp needs lo <= hi.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? mathf::Round(value) : value;
}

void Slider::Set(float value, bool notify) {
  float next = Constrain(value);
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vec2 position) {
  if (!interactable) return;
  Rect area = ScreenRectOf(*gameObject());
  if (area.width() <= 0.0f) return;
  // With an area from x 100 to 300 and a 0..10 range, a press at 150 gives 0.25 and so 2.5, or 2
  // with wholeNumbers.
  setNormalizedValue(mathf::Clamp01((position.x - area.min.x) / area.width()));
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectLayout* fill = fillRect.get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
  if (RectLayout* handle = handleRect.get()) {
    handle->anchorMin.x = n;
    handle->anchorMax.x = n;
  }
}

}  // namespace hc
