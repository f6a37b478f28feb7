/*
 * Flips a stored state, keeps the check mark in step and applies the group's rules. Calls and
 * clicks meet in Set.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace hc {

void Toggle::setIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// Scene data sets the state without the check mark; show it as it is.
void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (grouped && !on && isOn_ && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  if (on == isOn_) return;
  // Stored before the others are turned off: each of them asks AnyOtherOn, which must find this
  // toggle on or they would refuse.
  isOn_ = on;
  UpdateGraphic();
  if (grouped && on) g->TurnOthersOff(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
  if (Graphic* mark = graphic.get()) mark->setEnabled(isOn_);
}

}  // namespace hc
