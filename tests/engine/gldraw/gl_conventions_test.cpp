/*
 * Checks that the engine's view conventions, with the camera looking along +z, come out right in
 * OpenGL's clip space, where x, y and z each run from -1 to 1. Known world points go through the
 * matrix from ToGlClip and are compared with positions worked out by hand, for perspective and
 * orthographic views. A last test ties the winding of the engine's meshes to the front-face
 * setting.
 */
#include "engine/gldraw/gl_conventions.h"

#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.h"

namespace hc {
namespace {

Vec3 Ndc(const Mat4& clip, const Vec3& world) {
  Vec4 c = clip * Vec4(world, 1);
  // The division by w is what makes distant points shrink in a perspective view, so a point level
  // with the eye, where w is 0, cannot be tested this way.
  return Vec3(c) / c.w;
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << "z";
}

ViewVolume Perspective(Vec3 eye, Quat rotation) {
  ViewVolume v;
  v.eye = eye;
  v.rotation = rotation;
  v.fieldOfView = 90;  // tan(45) = 1: the view spans x, y in [-depth, depth]
  v.aspect = 1;
  v.nearClip = 1;
  v.farClip = 100;
  return v;
}

TEST(GlConventionsTest, EnginePointsLandWhereOpenGlDrawsThem) {
  // Depth d between near 1 and far 100 lands at (101 - 200 / d) / 99.
  auto depth = [](float d) { return (101.0f - 200.0f / d) / 99.0f; };
  // By the depth formula d = 5 gives 61 / 99, about 0.62, while d = -5 gives 141 / 99, about 1.42.
  // That is past the limit of 1, so a point behind the eye is clipped.
  struct Case {
    const char* what;
    Vec3 eye;
    Vec3 euler;
    Vec3 world;
    Vec3 ndc;
  } cases[] = {
      {"on the near plane ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, -1}},
      {"on the far plane ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 100}, {0, 0, 1}},
      {"top right corner", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, -1}},
      {"left and a little up", {0, 0, 0}, {0, 0, 0}, {-5, 2.5f, 5}, {-1, 0.5f, depth(5)}},
      {"behind the eye is beyond clip", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0, 0, depth(-5)}},
      {"turned to +x: ahead", {10, 0, 0}, {0, 90, 0}, {15, 0, 0}, {0, 0, depth(5)}},
      // Turned to +x, the camera's right is -z.
      {"turned to +x: right edge", {10, 0, 0}, {0, 90, 0}, {15, 0, -5}, {1, 0, depth(5)}},
      // Looking down (pitch 90), the camera's up is +z.
      {"looking down: top edge", {0, 10, 0}, {90, 0, 0}, {0, 5, 5}, {0, 1, depth(5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(Ndc(ToGlClip(Perspective(c.eye, Euler(c.euler))), c.world), c.ndc);
  }
}

TEST(GlConventionsTest, OrthographicBoxesMapOntoTheClipCube) {
  ViewVolume v;
  v.orthographic = true;
  // Half height 2 with aspect 2 makes a box of x from -4 to 4 and y from -2 to 2. Depth is linear
  // here, so z = 5 of 10 lands at 0.
  v.halfHeight = 2;
  v.aspect = 2;
  v.nearClip = 0;
  v.farClip = 10;
  Mat4 clip = ToGlClip(v);
  ExpectNear(Ndc(clip, {4, -2, 0}), {1, -1, -1});
  ExpectNear(Ndc(clip, {0, 0, 10}), {0, 0, 1});
  ExpectNear(Ndc(clip, {-2, 1, 5}), {-0.5f, 0.5f, 0});
}

TEST(GlConventionsTest, FrontFacesAreClockwiseOnScreen) {
  // The quad faces -z: a camera behind it at z = -5 looking along +z sees its front.
  MeshPtr quad = BuildPrimitiveMesh(PrimitiveType::Quad);
  Mat4 clip = ToGlClip(Perspective({0, 0, -5}, QuatIdentity()));
  const auto& v = quad->vertices();
  const auto& t = quad->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    Vec3 a = Ndc(clip, v[t[i]]), b = Ndc(clip, v[t[i + 1]]), c = Ndc(clip, v[t[i + 2]]);
    // Twice the triangle's area, negative when its corners run clockwise with y pointing up.
    float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    EXPECT_LT(signedArea, 0) << "triangle " << i / 3 << " is not clockwise";
  }
  EXPECT_EQ(kGlFrontFace, static_cast<GLenum>(GL_CW));
}

}  // namespace
}  // namespace hc
