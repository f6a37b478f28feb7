/*
 * Pins down how the camera maps between world, viewport and screen coordinates, and which camera
 * counts as the main one. Viewport coordinates run from 0 to 1 with the origin at the bottom left,
 * screen coordinates are in pixels, and the third component of a converted point is its depth
 * along forward. Conversions are checked against geometry worked out by hand or against their own
 * inverse. The expected numbers rest on an 800 by 600 screen and a 60 degree field of view, unless
 * a test changes them.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

// Tangent of half the 60 degree vertical field of view, which the corner test relies on.
constexpr float kTan30 = 0.57735027f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class CameraTest : public ::testing::Test, protected testing::RenderFixture {};

TEST_F(CameraTest, RayThroughTheViewportCentreStartsOnTheNearPlaneAlongForward) {
  Camera* cam = NewCamera("Cam", {1, 2, 3}, {0, 90, 0});  // looking along +x
  Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(ray.direction, {1, 0, 0});
  ExpectNear(ray.origin, {1 + cam->nearClipPlane, 2, 3});
  // 400, 300 is the middle of the 800 by 600 screen, so this has to be the same ray as viewport
  // 0.5, 0.5.
  Ray fromPixels = cam->ScreenPointToRay({400, 300});
  ExpectNear(fromPixels.direction, {1, 0, 0});
}

TEST_F(CameraTest, RaysThroughTheCornersLeanByHalfTheFieldOfView) {
  Camera* cam = NewCamera("Cam", {0, 0, 0});
  const float aspect = 800.0f / 600.0f;
  struct Case {
    Vec2 viewport;
    Vec2 pixel;
    float sx, sy;
  } cases[] = {
      {{0, 0}, {0, 0}, -1, -1},
      {{1, 0}, {800, 0}, 1, -1},
      {{0, 1}, {0, 600}, -1, 1},
      {{1, 1}, {800, 600}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "corner " << c.viewport.x << "," << c.viewport.y);
    // At depth 1 the view reaches 0.577 up and 0.577 * 4/3 = 0.770 sideways, so the top right
    // corner lies along (0.770, 0.577, 1) before normalizing.
    Vec3 expected = glm::normalize(Vec3(c.sx * kTan30 * aspect, c.sy * kTan30, 1));
    ExpectNear(cam->ViewportPointToRay(c.viewport).direction, expected);
    ExpectNear(cam->ScreenPointToRay(c.pixel).direction, expected);
    // The origin lies on the near plane, on the same line.
    Ray r = cam->ViewportPointToRay(c.viewport);
    // With the camera at the world origin looking along +z, a point's z is its depth and its
    // normalized position is its direction.
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-5f);
    ExpectNear(glm::normalize(r.origin), expected);
  }
}

TEST_F(CameraTest, TheVerticalFieldOfViewSpansTheViewportHeight) {
  Camera* cam = NewCamera("Cam", {0, 0, 0});
  for (float fov : {30.0f, 60.0f, 90.0f}) {
    SCOPED_TRACE(fov);
    cam->fieldOfView = fov;
    float half = fov * 0.5f * kDeg2Rad;
    // A point 10 units away, half the field of view above forward. For 60 degrees it is (0, 5,
    // 8.66): it has to land on the top edge with depth 8.66, not with the distance 10.
    Vec3 top(0, std::sin(half) * 10, std::cos(half) * 10);
    ExpectNear(cam->WorldToViewportPoint(top), {0.5f, 1.0f, std::cos(half) * 10});
    Vec3 bottom(0, -top.y, top.z);
    EXPECT_NEAR(cam->WorldToViewportPoint(bottom).y, 0.0f, 1e-4f);
  }
  // Horizontally the view is wider by the aspect ratio (4:3 here).
  cam->fieldOfView = 90;
  // At 90 degrees the half height at depth 5 is also 5 and the half width 5 * 4/3 = 6.67, so this
  // point is on the right edge.
  EXPECT_NEAR(cam->WorldToViewportPoint({4.0f / 3.0f * 5, 0, 5}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePointForAMovedTurnedCameraInPartOfTheScreen) {
  Camera* cam = NewCamera("Cam", {10, 5, -20}, {15, 200, 0});
  // In fractions of the screen: 400 pixels wide from x = 400 and 300 high from y = 150, which puts
  // the centre at 600, 300.
  cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};  // the right half, middle band
  cam->fieldOfView = 50;
  EXPECT_EQ(cam->pixelWidth(), 400);
  EXPECT_EQ(cam->pixelHeight(), 300);
  const Vec3 points[] = {{10, 5, -30}, {0, 0, -40}, {25, 12, -50}, {8, -3, -22}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
    Vec3 screen = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f);
    // The screen point is inside the camera's part of the screen only if the ray hits p.
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    Vec3 toPoint = glm::normalize(p - cam->transform()->position());
    // A ray leaves the camera forwards, so its direction can only match a point with positive
    // depth.
    if (screen.z > 0) ExpectNear(ray.direction, toPoint, 1e-4f);
  }
  // The centre of the camera's rectangle is its forward axis.
  ExpectNear(cam->ScreenPointToRay({600, 300}).direction, cam->transform()->forward());
}

TEST_F(CameraTest, ViewportPointsAtDepthZeroAreTheCameraPosition) {
  Camera* cam = NewCamera("Cam", {3, 4, 5}, {30, 60, 0});
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 0}), {3, 4, 5});
  // Depth counts from the camera's position, not from the near plane, so 7 lands exactly 7 units
  // ahead.
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 7}),
             Vec3(3, 4, 5) + cam->transform()->forward() * 7.0f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera* cam = NewCamera("Cam", {0, 0, 0});
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);
  // This point is level with the camera, at depth 0, where a plain perspective divide would divide
  // by zero; only a finite result is asked for.
  EXPECT_TRUE(std::isfinite(cam->WorldToViewportPoint({1, 0, 0}).x));
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = NewCamera("First", {0, 0, 0});
  Camera* tagged = NewCamera("Tagged", {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  // The tag outranks creation order, but only while the camera is enabled. An inactive object
  // takes its camera out of the choice too, as happens to first below.
  tagged->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->setEnabled(true);
  EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, ScreenSizeChangesThePixelRectangle) {
  Camera* cam = NewCamera("Cam", {0, 0, 0});
  Screen::SetSize(320, 240);
  EXPECT_EQ(cam->pixelRect(), Vec4(0, 0, 320, 240));
  // A refused size has to leave the old one in place, so 320 by 240 must survive the throw.
  EXPECT_THROW(Screen::SetSize(0, 240), std::invalid_argument);
  EXPECT_EQ(Screen::size(), glm::ivec2(320, 240));
}

}  // namespace
}  // namespace hc
