#pragma once

#include <array>

#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/render/view_volume.h"

namespace hc {

// A view volume as six inward-facing planes in world space, for visibility tests.
class ViewFrustum {
 public:
  explicit ViewFrustum(const ViewVolume& volume);

  bool Contains(const Vec3& point) const;
  // Conservative: false only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& box) const;

 private:
  // xyz: unit normal pointing inside; w: offset. Inside when dot(normal, p) + w >= 0.
  std::array<Vec4, 6> planes_;
};

}  // namespace hc
