/*
 * Turns radius and scale into a Bullet sphere of at least 1e-4: radius -2 at scale (1, 3, 2) gives
 * 6.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace hc {

Collider::ShapeKey SphereCollider::shapeKey() const {
  // Unused slots stay zero, so only centre and radius affect the key.
  return {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) const {
  float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, 1e-4f));
}

}  // namespace hc
