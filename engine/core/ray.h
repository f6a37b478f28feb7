#pragma once

#include "engine/core/math.h"

namespace hc {

// A half-line: an origin and a unit direction.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Ray() = default;
  Ray(const Vec3& from, const Vec3& towards) : origin(from), direction(Normalized(towards)) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hc
