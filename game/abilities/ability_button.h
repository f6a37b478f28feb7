#pragma once

#include <string>

#include "engine/core/component.h"
#include "kits/character/generic_input.h"

// Starts an ability's animation when its button goes down (or an on-screen button calls Use):
// plays `stateName` on the animator's `layer`, cross-fading over `crossfade` seconds, unless the
// character's input is locked (in a vehicle, in a cut-scene). The clip's events then do the
// ability's work (the fire wave).
class AbilityButton : public hc::Component {
 public:
  hc::character::GenericInput input;
  std::string stateName;
  int layer = 0;
  float crossfade = 0.1f;  // seconds

  void Use();

  void Update() override;
};
