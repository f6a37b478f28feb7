/*
 * Searches upwards from the collider, so several colliders under one character reach the same
 * HealthController.
 */
#include "kits/character/hit_target.h"

#include "engine/core/game_object.h"

namespace hc::character {

HealthController* HealthHitBy(const Collider& collider) {
  return collider.GetComponentInParent<HealthController>();
}

}  // namespace hc::character
