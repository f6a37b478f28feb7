#pragma once

#include "engine/physics/collider.h"

namespace hc {

// A box of `size`, centred on `center` in the object's local space.
class BoxCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeCenter() const override { return center; }
};

}  // namespace hc
