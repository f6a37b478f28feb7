#pragma once

#include "engine/physics/collider.h"

namespace hc {

// A capsule around `center`: `height` end to end along `direction` (0 x, 1 y, 2 z), caps of
// `radius`.
class CapsuleCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeCenter() const override { return center; }
};

}  // namespace hc
