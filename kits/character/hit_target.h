#pragma once

#include "engine/physics/collider.h"
#include "kits/character/health_controller.h"

namespace hc::character {

// The health a hit on the collider reaches: on its object or the nearest parent that has one.
HealthController* HealthHitBy(const Collider& collider);

}  // namespace hc::character
