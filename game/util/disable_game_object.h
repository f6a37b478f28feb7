#pragma once

#include "engine/core/component.h"

// Deactivates its object `wait` seconds after each time it is enabled. Every enabling schedules
// its own call; one scheduled before a quick off-and-on still runs.
class DisableGameObject final : public hc::Component {
 public:
  float wait = 3;

  void OnEnable() override;
  // Bound by name to the delayed call.
  void DisableAfterTime();
};
