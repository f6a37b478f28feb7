/*
 * Provides the vector, quaternion and scalar helpers, with angles in degrees at the interface and
 * radians inside. Degenerate input such as a zero vector mostly yields a zero, an identity or the
 * target instead of a division by zero. The rotation functions share one convention, yaw about up,
 * pitch about right and roll about forward, and Euler and EulerAngles must keep the same order to
 * undo each other.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace hc {

Vec3 Normalized(const Vec3& v) {
  float len = glm::length(v);
  return len > kEpsilonNormal ? v / len : vec3::zero;
}

float Magnitude(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  if (sq < 1e-15f) return vec3::zero;
  // Dividing by the squared length lets onNormal have any length.
  return onNormal * (glm::dot(v, onNormal) / sq);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float angle = Angle(from, to);
  float s = glm::dot(axis, glm::cross(from, to));
  // The axis only decides the sign; a zero product counts as positive.
  return s < 0 ? -angle : angle;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float dist = glm::length(d);
  // Returns the target itself when it is within reach, so steps never overshoot. From 0 to 10 with
  // delta 3 the distances covered are 3, 6, 9, then 10.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0 ? v / len * maxLength : v;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Quat AngleAxis(float degrees, const Vec3& axis) {
  Vec3 n = Normalized(axis);
  if (n == vec3::zero) return QuatIdentity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(float pitchX, float yawY, float rollZ) {
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return AngleAxis(yawY, vec3::up) * AngleAxis(pitchX, vec3::right) * AngleAxis(rollZ, vec3::forward);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 in float, which must become 0 to stay below 360.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vec3 EulerAngles(const Quat& q) {
  // Rotation matrix R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };
  // In this rotation order, cell (1, 2) is minus the sine of the pitch.
  float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The cells used here all carry a factor cos(pitch), which fades to zero near 90 degrees. Beyond
  // about 89.2 degrees yaw is read from other cells instead.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Gimbal lock: roll folds into yaw.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = Normalized(forward);
  if (z == vec3::zero) return QuatIdentity();
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < kEpsilonNormal) {
    // Forward parallel to up: any perpendicular right axis will do.
    x = glm::cross(std::abs(z.y) < 0.9f ? vec3::up : vec3::right, z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  // The columns are where the right, up and forward axes end up, so +Z turns to face `forward`.
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = Normalized(from), b = Normalized(to);
  if (a == vec3::zero || b == vec3::zero) return QuatIdentity();
  float c = glm::dot(a, b);
  // For opposite vectors the cross product vanishes and gives no axis, so a half turn about some
  // perpendicular one is used.
  if (c < -0.999999f) {
    Vec3 axis = glm::cross(vec3::right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(vec3::up, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vec3 axis = glm::cross(a, b);
  // Normalizing this halves the angle without trigonometry: at 90 degrees c is 0, and w becomes
  // 0.707, the cosine of 45.
  Quat q(1.0f + c, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, mathf::Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = mathf::Clamp01(t);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - t) + bb * t);
}

float QuatAngle(const Quat& a, const Quat& b) {
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Angles below roughly 0.16
  // degrees count as zero, which makes RotateTowards land on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  float angle = QuatAngle(from, to);
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

namespace mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for descending ranges: a 10, b 0, v 2 gives 0.8.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
  // Floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
  // rounding at the ends; length must not be zero.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // Picks the shorter way round: 10 to 350 gives 340, hence -20.
  return d > 180.0f ? d - 360.0f : d;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Heads for current + d, not target, so 350 towards 10 by 5 gives 355 rather than going back
  // down.
  return MoveTowards(current, current + d, maxDelta);
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Rises then falls: t 5 with length 3 stays 5 within the period of 6, and gives 3 - 2 = 1.
  return length - std::abs(t - length);
}
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Flat at both ends: 0.25 becomes 0.15625, and 0.5 stays 0.5.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Critically damped spring (Game Programming Gems 4, ch. 1.10).
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A cheap approximation of exp(-x), the decay over this step.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // The limited change moves the working target closer, which caps the speed; `original` keeps the
  // real one for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the result has passed the real target from either side, so it is pinned there
  // instead of swinging back.
  if ((original - current > 0.0f) == (result > original)) {
    result = original;
    velocity = (result - original) / deltaTime;
  }
  return result;
}
// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4. RoundToInt
// does the same.
float Round(float v) { return std::nearbyint(v); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000; the small constant takes over
  // near zero.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1754944e-38f * 8);
}
}  // namespace mathf

}  // namespace hc
