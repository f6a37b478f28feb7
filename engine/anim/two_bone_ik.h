#pragma once

#include "engine/core/math.h"

namespace hc {

// World-space rotations that bring a two-bone limb (upper bone from `root` to `mid`, lower bone
// from `mid` to `end`) to a target: apply upperDelta to the upper bone's world rotation, then
// lowerDelta to the lower bone's.
struct TwoBoneRotation {
  Quat upperDelta{1, 0, 0, 0};
  Quat lowerDelta{1, 0, 0, 0};
};

// Analytic two-bone IK. The bones keep their lengths; the middle joint bends into the plane
// through root and target that holds `bendDirection` (a direction from the root, only its part
// across the root-to-target line counts), so a knee or elbow bends the way it is told and never
// flips. A target out of reach is clamped: the limb stretches straight towards it (or folds as
// far as its bones allow when the target is too close). Degenerate input (zero-length bones,
// a bend direction along the target line) falls back to the limb's current bend.
TwoBoneRotation SolveTwoBoneIK(const Vec3& root, const Vec3& mid, const Vec3& end,
                               const Vec3& target, const Vec3& bendDirection);

// The world rotation that turns `faceDirection` towards `toTarget`, limited to `maxDegrees`.
Quat LimitedLookRotation(const Vec3& faceDirection, const Vec3& toTarget, float maxDegrees);

}  // namespace hc
