/*
 * Leads from a Bullet object back to colliders through its user pointer; a single collider answers
 * for any index, otherwise the body looks it up.
 */
#include "engine/physics/collision_object_info.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/rigidbody.h"

namespace hc {

Collider* CollisionObjectInfo::ColliderAt(int index) const {
  if (collider) return collider;
  return body ? body->SolidAt(index) : nullptr;
}

const CollisionObjectInfo& CollisionObjectInfo::Of(const btCollisionObject& object) {
  return *static_cast<const CollisionObjectInfo*>(object.getUserPointer());
}

}  // namespace hc
