/*
 * Fits a box around the near part of a camera's view in the light's own axes, then expresses that
 * box as an orthographic view.
 */
#include "engine/gldraw/shadow_volume.h"

#include <algorithm>
#include <cmath>

namespace hc {

ViewVolume FitShadowVolume(const ViewVolume& camera, const Vec3& lightDirection,
                           float shadowDistance, float casterReach) {
  Vec3 dir = Normalized(lightDirection);
  if (dir == vec3::zero) dir = vec3::down;
  // Any up that is not along the light will do.
  Vec3 up = std::fabs(glm::dot(dir, vec3::up)) > 0.99f ? vec3::forward : vec3::up;
  Quat light = LookRotation(dir, up);
  // Only rotation is applied, so light-space coordinates stay relative to the world origin and
  // `light` alone turns them back.
  Quat toLight = Inverse(light);

  float ty = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  float tx = ty * camera.aspect;
  float far = std::min(shadowDistance, camera.farClip);
  // The bounds start inverted so that the first corner replaces both.
  Vec3 lo(1e30f), hi(-1e30f);
  for (float d : {camera.nearClip, far}) {
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        Vec3 world = camera.eye + camera.rotation * Vec3(sx * d * tx, sy * d * ty, d);
        Vec3 l = toLight * world;
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
      }
    }
  }
  ViewVolume v;
  v.orthographic = true;
  v.rotation = light;
  Vec3 centre = (lo + hi) * 0.5f;
  // With depths from -10 to 30 and a reach of 200, the eye sits at -210 and the far clip is 240,
  // ending exactly at the deepest corner.
  v.eye = light * Vec3(centre.x, centre.y, lo.z - casterReach);
  v.halfHeight = std::max((hi.y - lo.y) * 0.5f, 1e-3f);
  v.aspect = std::max(hi.x - lo.x, 2e-3f) / (2 * v.halfHeight);
  v.nearClip = 0;
  v.farClip = hi.z - lo.z + casterReach;
  return v;
}

}  // namespace hc
