/*
 * Answers from the collider which body and transform a hit belongs to; without a collider, both
 * answers are null.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace hc {

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  Rigidbody* body = collider->attachedRigidbody();
  return body ? body->transform() : collider->transform();
}

}  // namespace hc
