#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/core/event.h"

namespace hc {

class RectLayout;

// A horizontal slider from minValue (left) to maxValue (right) over its object's rectangle. The
// pointer sets the value where it presses and drags. The fill's right anchor and the handle's
// anchors follow the value, so that a fill and a handle laid out in the slider's area show it.
class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectLayout> fillRect;
  Ref<RectLayout> handleRect;
  // Raised with the new value whenever it changes through setValue or the pointer.
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to minValue..maxValue (and rounds, half to even, with wholeNumbers), then raises
  // onValueChanged if the value changed.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float normalized);

  void Awake() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool Selects() const override { return interactable; }
  // A slider in a scroll list moves its own value instead of scrolling the list.
  bool Drags() const override { return true; }

 private:
  friend void RegisterUiTypes();
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vec2 position);
  void UpdateVisuals();

  float value_ = 0.0f;
};

}  // namespace hc
