#pragma once

#include "engine/core/component.h"

// Turns its object steadily about the world's up axis, as a stage turns what it shows.
class Turntable : public hc::Component {
 public:
  float degreesPerSecond = 20;

  void Update() override;
};
