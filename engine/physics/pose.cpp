/*
 * Positions are compared by distance, rotations by absolute dot, since q and -q turn alike.
 */
#include "engine/physics/pose.h"

#include <cmath>

namespace hc {

bool NearlyEqual(const Pose& a, const Pose& b) {
  constexpr float kDistance = 1e-4f;
  constexpr float kDot = 1.0f - 1e-7f;
  return glm::length(a.position - b.position) <= kDistance &&
         std::abs(glm::dot(a.rotation, b.rotation)) >= kDot;
}

}  // namespace hc
