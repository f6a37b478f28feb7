#pragma once

#include "engine/physics/collider.h"

namespace hc {

// A sphere of `radius` around `center`; the largest axis of the world scale sizes it.
class SphereCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeCenter() const override { return center; }
};

}  // namespace hc
