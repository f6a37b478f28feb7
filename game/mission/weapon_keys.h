#pragma once

#include <vector>

#include "engine/core/component.h"
#include "kits/character/generic_input.h"

// The weapon keys of a gameplay scene, for its mission controller: next weapon presses the HUD's
// next-weapon button (so that it rests after a switch just as a tap leaves it), and the numbered
// weapons choose bare hands, the first item and the second item of the inventory.
class WeaponKeys final : public hc::Component {
 public:
  hc::character::GenericInput nextWeaponInput{"Tab", "", ""};
  std::vector<hc::character::GenericInput> weaponInputs{
      {"Alpha1", "", ""}, {"Alpha2", "", ""}, {"Alpha3", "", ""}};

  void Update() override;
};
