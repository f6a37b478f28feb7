#pragma once

#include "engine/core/component.h"

// On a level's content: the seconds its countdown starts from, set on the mission controller
// when the level is set up, so that every level of a mode scene has a countdown of its own.
class LevelCountdown : public hc::Component {
 public:
  float seconds = 180;

  void Awake() override;
};
