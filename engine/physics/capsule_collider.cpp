/*
 * Scales the capsule's sizes and leaves the shape itself to MakeCapsuleShape.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/capsule_shape.h"

namespace hc {

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) const {
  int axis = std::clamp(direction, 0, 2);
  // Caps stay round, so the larger cross scale wins: scale (2,3,1) along y turns radius 0.5 and
  // height 2 into 1 and 6.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  return MakeCapsuleShape(std::abs(radius) * across, std::abs(height) * scale[axis], axis);
}

}  // namespace hc
