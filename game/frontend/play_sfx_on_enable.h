#pragma once

#include <string>

#include "engine/core/component.h"

// Plays an effect shortly after its object is shown, every time it is shown.
class PlaySfxOnEnable : public hc::Component {
 public:
  std::string sfx = "PopUp";
  float delay = 0.5f;  // seconds of game time

  void OnEnable() override;
  // Called by name, `delay` seconds after each enable.
  void PlaySFX();
};
