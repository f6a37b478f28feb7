/*
 * Physics queries that tell a character's own colliders from the rest of the world, told apart by
 * their place in its hierarchy.
 */
#include "kits/character/ray_probe.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace hc::character {

bool BelongsTo(const Collider& collider, const Transform& self) {
  return collider.transform()->IsChildOf(self);
}

bool RaycastPastSelf(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                     const Transform& self, RaycastHit& hit) {
  // A length of zero or less counts as a miss.
  if (maxDistance <= 0) return false;
  return Physics::RaycastPast(self, origin, direction, hit, maxDistance, mask, QueryTriggerInteraction::Ignore);
}

}  // namespace hc::character
