#pragma once

#include "engine/core/component.h"
#include "kits/character/generic_input.h"

// The way back to the main menu from a screen that is not itself a gameplay scene (the level
// selection): its back control and the back key both lead there. It lives with the screen, so
// its binding stays valid on every visit.
class MenuReturn : public hc::Component {
 public:
  hc::character::GenericInput backInput{"Escape", "", ""};

  void Update() override;
  void Back();
};
