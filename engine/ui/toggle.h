#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/core/event.h"

namespace hc {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it. Its `graphic` (the check mark) is enabled exactly while
// it is on. In a group, turning one on turns the others off.
class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  // Raised with the new state whenever it changes through setIsOn or a click.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // In an active group that does not allow switching off, the last toggle on stays on.
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(const PointerEvent& event) override;
  bool Selects() const override { return interactable; }

 private:
  friend void RegisterUiTypes();
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = true;
};

}  // namespace hc
