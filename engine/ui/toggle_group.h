#pragma once

#include <vector>

#include "engine/core/component.h"

namespace hc {

class Toggle;

// Toggles that name this group as theirs: at most one of them is on.
class ToggleGroup : public Component {
 public:
  // Whether the toggle that is on may be turned off, leaving none on.
  bool allowSwitchOff = false;

  // The group's active toggles, in the order of the loaded scenes.
  std::vector<Toggle*> Toggles() const;
  bool AnyOtherOn(const Toggle& toggle) const;
  // Called by a toggle that was turned on.
  void TurnOthersOff(const Toggle& toggle, bool notify) const;
};

}  // namespace hc
