/*
 * Converts vectors, quaternions and poses member by member, in both directions.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"
#include "engine/physics/pose.h"

// Conversions between the engine's maths types and Bullet's.
namespace hc::bullet {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The engine's quaternion constructor takes w first while Bullet's takes it last, so passing the
// values in the same order would scramble the rotation.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) {
  return {ToVec3(t.getOrigin()), ToQuat(t.getRotation())};
}

}  // namespace hc::bullet
