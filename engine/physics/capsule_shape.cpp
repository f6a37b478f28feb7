/*
 * Builds a Bullet capsule from its total height.
 */
#include "engine/physics/capsule_shape.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace hc {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis) {
  radius = std::max(radius, 1e-4f);
  // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1, while height
  // 0.5 gives 0, a sphere.
  float cylinder = std::max(height - 2.0f * radius, 0.0f);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace hc
