#include "engine/render/view_frustum.h"

#include <cmath>

namespace hc {

namespace {

// A plane given in view space (normal and offset), moved into world space.
Vec4 ToWorld(const ViewVolume& v, Vec3 normal, float offset) {
  Vec3 n = v.rotation * glm::normalize(normal);
  // dot(n_view, p_view) + d == dot(n_world, p_world - eye) + d.
  return {n, offset - glm::dot(n, v.eye)};
}

}  // namespace

ViewFrustum::ViewFrustum(const ViewVolume& v) {
  planes_[0] = ToWorld(v, {0, 0, 1}, -v.nearClip);
  planes_[1] = ToWorld(v, {0, 0, -1}, v.farClip);
  if (v.orthographic) {
    float halfWidth = v.halfHeight * v.aspect;
    planes_[2] = ToWorld(v, {-1, 0, 0}, halfWidth);
    planes_[3] = ToWorld(v, {1, 0, 0}, halfWidth);
    planes_[4] = ToWorld(v, {0, -1, 0}, v.halfHeight);
    planes_[5] = ToWorld(v, {0, 1, 0}, v.halfHeight);
  } else {
    // Side planes through the eye: |x| <= z * tan(fov/2) * aspect, |y| <= z * tan(fov/2).
    float ty = std::tan(v.fieldOfView * 0.5f * kDeg2Rad);
    float tx = ty * v.aspect;
    planes_[2] = ToWorld(v, {-1, 0, tx}, 0);
    planes_[3] = ToWorld(v, {1, 0, tx}, 0);
    planes_[4] = ToWorld(v, {0, -1, ty}, 0);
    planes_[5] = ToWorld(v, {0, 1, ty}, 0);
  }
}

bool ViewFrustum::Contains(const Vec3& p) const {
  for (const Vec4& plane : planes_)
    if (glm::dot(Vec3(plane), p) + plane.w < 0) return false;
  return true;
}

bool ViewFrustum::Intersects(const Bounds& box) const {
  for (const Vec4& plane : planes_) {
    Vec3 n(plane);
    float reach = glm::dot(box.extents, glm::abs(n));
    if (glm::dot(n, box.center) + plane.w + reach < 0) return false;
  }
  return true;
}

}  // namespace hc
