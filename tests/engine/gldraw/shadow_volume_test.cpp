/*
 * Checks FitShadowVolume, which fits an orthographic box along a light's direction around the part
 * of the view that gets shadows. One test takes a turned camera and requires the box to hold the
 * corners of that part, and the same points moved towards the light; the other takes a vertical
 * light.
 */
#include "engine/gldraw/shadow_volume.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/view_frustum.h"

namespace hc {
namespace {

TEST(ShadowVolumeTest, TheLightsBoxHoldsTheShadowedPartOfTheViewAndReachesTowardsTheLight) {
  ViewVolume camera;
  camera.eye = {3, 2, -4};
  camera.rotation = Euler(20, 35, 0);
  camera.fieldOfView = 60;
  camera.aspect = 16.0f / 9.0f;
  camera.nearClip = 0.3f;
  camera.farClip = 1000;
  const Vec3 light = Normalized(Vec3(1, -2, 0.5f));
  ViewVolume box = FitShadowVolume(camera, light, 50, 100);
  EXPECT_TRUE(box.orthographic);
  EXPECT_NEAR(glm::dot(box.rotation * vec3::forward, light), 1, 1e-5) << "looks along the light";

  ViewVolume inner = box;
  inner.halfHeight *= 1.001f;  // room for rounding at the corners
  inner.nearClip -= 0.01f;
  inner.farClip += 0.01f;
  ViewFrustum reach(inner);
  float ty = std::tan(30 * kDeg2Rad), tx = ty * camera.aspect;
  for (float d : {0.3f, 50.0f})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // Half of the 60 degree field gives ty = 0.577 and tx = 1.026, so at depth 50 the corners
        // lie 51.3 across and 28.9 up. Depth stops at the 50 passed in, not at the far clip of
        // 1000.
        Vec3 corner = camera.eye + camera.rotation * Vec3(sx * d * tx, sy * d * ty, d);
        EXPECT_TRUE(reach.Contains(corner)) << d << " " << sx << " " << sy;
        EXPECT_TRUE(reach.Contains(corner - light * 99.0f))
            << "casters up to 100 m towards the light";
      }
}

TEST(ShadowVolumeTest, ALightStraightDownStillGetsABox) {
  ViewVolume camera;
  // A vertical light is parallel to the usual up vector. Their cross product is zero, and
  // normalising it would put NaN into the box.
  ViewVolume box = FitShadowVolume(camera, {0, -1, 0}, 20);
  EXPECT_NEAR(glm::dot(box.rotation * vec3::forward, Vec3(0, -1, 0)), 1, 1e-5);
  EXPECT_GT(box.halfHeight, 0);
  EXPECT_TRUE(std::isfinite(box.aspect));
}

}  // namespace
}  // namespace hc
