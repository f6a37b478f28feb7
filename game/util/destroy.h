#pragma once

#include "engine/core/component.h"

// Removes its object `lifetime` seconds of game time after the object is created: projectiles,
// sparks and other short-lived copies of templates.
class Destroy final : public hc::Component {
 public:
  float lifetime = 2;

  void Awake() override;
};
