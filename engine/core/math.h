#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The engine's maths conventions: x right, y up, z forward; angles in degrees; Euler angles are
// applied roll (z), then pitch (x), then yaw (y), so q = qy * qx * qz, read back in 0..360.
namespace hc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kEpsilonNormal = 1e-5f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kDeg2Rad = 0.017453292519943295f;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
}  // namespace vec3

inline Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

// Vectors of length at most 1e-5 normalise to zero.
Vec3 Normalized(const Vec3& v);
float Magnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
// Unsigned angle in degrees between two directions.
float Angle(const Vec3& from, const Vec3& to);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);

Quat Euler(float pitchX, float yawY, float rollZ);
Quat Euler(const Vec3& degrees);
// Euler angles (x, y, z) in degrees, each in [0, 360), inverse of Euler() above.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Maps z to forward and y toward up; a zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::up);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
float QuatAngle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);

namespace mathf {
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
// Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Sign(float v);  // 1 for zero and positive values
bool Approximately(float a, float b);
}  // namespace mathf

}  // namespace hc
