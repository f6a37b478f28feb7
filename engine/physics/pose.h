#pragma once

#include "engine/core/math.h"

namespace hc {

// A rigid placement (rotation, then translation) without scale.
struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};

  Vec3 Apply(const Vec3& point) const { return rotation * point + position; }
  Pose operator*(const Pose& local) const {
    return {Apply(local.position), rotation * local.rotation};
  }
  Pose Inverse() const {
    Quat inverse = glm::conjugate(rotation);
    return {inverse * -position, inverse};
  }
};

// Whether two placements agree to within a tenth of a millimetre and a tiny angle.
bool NearlyEqual(const Pose& a, const Pose& b);

}  // namespace hc
