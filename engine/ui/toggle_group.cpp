#include "engine/ui/toggle_group.h"

#include "engine/core/find_objects.h"
#include "engine/ui/toggle.h"

namespace hc {

// Toggles change only on a click or a call, so a search keeps the group free of bookkeeping.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>()) {
    if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (Toggle* t : Toggles()) {
    if (t != &toggle && t->isOn()) return true;
  }
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) const {
  for (Toggle* t : Toggles()) {
    if (t == &toggle || !t->isOn()) continue;
    if (notify)
      t->setIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace hc
