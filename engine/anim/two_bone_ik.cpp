#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace hc {

namespace {
constexpr float kTiny = 1e-6f;
// Keeps a fully stretched or folded limb off the exact limit, where the bend plane would be lost.
constexpr float kReachMargin = 1e-4f;

// A unit vector across `axis` (unit), from `hint` when it has a part across it.
Vec3 Across(const Vec3& axis, const Vec3& hint, const Vec3& fallback) {
  for (const Vec3& candidate : {hint, fallback}) {
    Vec3 across = candidate - axis * glm::dot(candidate, axis);
    float length = glm::length(across);
    if (length > kTiny * std::max(1.0f, glm::length(candidate))) return across / length;
  }
  // Both along the axis: any perpendicular.
  Vec3 any = glm::cross(axis, std::abs(axis.y) < 0.9f ? vec3::up : vec3::right);
  return glm::normalize(any);
}
}  // namespace

TwoBoneRotation SolveTwoBoneIK(const Vec3& root, const Vec3& mid, const Vec3& end,
                               const Vec3& target, const Vec3& bendDirection) {
  TwoBoneRotation out;
  float upper = glm::distance(root, mid);
  float lower = glm::distance(mid, end);
  if (upper < kTiny || lower < kTiny) return out;
  Vec3 toTarget = target - root;
  float distance = glm::length(toTarget);
  Vec3 reach = end - root;
  Vec3 axis = distance > kTiny             ? toTarget / distance
              : glm::length(reach) > kTiny ? glm::normalize(reach)
                                           : vec3::down;
  float longest = (upper + lower) * (1 - kReachMargin);
  float shortest = std::abs(upper - lower) * (1 + kReachMargin) + kTiny;
  distance = std::clamp(distance, std::min(shortest, longest), longest);
  Vec3 bend = Across(axis, bendDirection, mid - root);
  // Law of cosines for the angle at the root between the target line and the upper bone.
  float cosRoot = (upper * upper + distance * distance - lower * lower) / (2 * upper * distance);
  cosRoot = std::clamp(cosRoot, -1.0f, 1.0f);
  float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
  Vec3 newMid = root + (axis * cosRoot + bend * sinRoot) * upper;
  Vec3 newEnd = root + axis * distance;
  out.upperDelta = FromToRotation(mid - root, newMid - root);
  Vec3 movedEnd = root + out.upperDelta * (end - root);
  out.lowerDelta = FromToRotation(movedEnd - newMid, newEnd - newMid);
  return out;
}

Quat LimitedLookRotation(const Vec3& faceDirection, const Vec3& toTarget, float maxDegrees) {
  Quat full = FromToRotation(faceDirection, toTarget);
  float angle = QuatAngle(QuatIdentity(), full);
  if (angle <= maxDegrees || angle <= 0) return full;
  return glm::slerp(QuatIdentity(), full, maxDegrees / angle);
}

}  // namespace hc
