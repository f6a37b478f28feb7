/*
 * Decides which colliders may touch, from the layer matrix and a set of ignored pairs. Pairs are
 * stored through KeyOf, which orders the two instance ids, so ids 9 and 4 give (4, 9) whichever
 * way round they come.
 */
#include "engine/physics/collision_rules.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_object_info.h"

namespace hc {

CollisionRules::Key CollisionRules::KeyOf(const Collider& a, const Collider& b) {
  return std::minmax(a.instanceId(), b.instanceId());
}

void CollisionRules::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
  if (ignore) {
    ignored_.insert(KeyOf(a, b));
  } else {
    ignored_.erase(KeyOf(a, b));
  }
}

bool CollisionRules::Ignored(const Collider& a, const Collider& b) const {
  return !ignored_.empty() && ignored_.contains(KeyOf(a, b));
}

void CollisionRules::Forget(const Collider& collider) {
  std::uint64_t id = collider.instanceId();
  std::erase_if(ignored_, [id](const Key& k) { return k.first == id || k.second == id; });
}

bool CollisionRules::Allowed(const Collider& a, const Collider& b) const {
  return layers_.Collides(a.gameObject()->layer(), b.gameObject()->layer()) && !Ignored(a, b);
}

bool CollisionRules::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  const CollisionObjectInfo& ia = CollisionObjectInfo::Of(a);
  const CollisionObjectInfo& ib = CollisionObjectInfo::Of(b);
  if (ia.body && ia.body == ib.body) return false;
  if (!ia.moving && !ib.moving) return false;
  // Two solid objects need a dynamic one among them, so a character and a kinematic body do not
  // pair; a trigger on either side skips this test.
  if (a.hasContactResponse() && b.hasContactResponse() && !ia.dynamic && !ib.dynamic) return false;
  // An object without a single collider passes here, leaving its parts to be checked one by one.
  return !ia.collider || !ib.collider || Allowed(*ia.collider, *ib.collider);
}

}  // namespace hc
