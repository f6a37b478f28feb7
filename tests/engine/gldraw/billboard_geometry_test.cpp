/*
 * Checks the geometry built for line strips and particles that have to face the viewer. A strip
 * gets two vertices per point, spread at right angles to both the line and the direction to the
 * eye; a particle gets a four-cornered square spanned by the camera's right and up vectors. Both
 * are appended to a mesh that may already hold other geometry.
 */
#include "engine/gldraw/billboard_geometry.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

TEST(BillboardGeometryTest, AStripSpansItsWidthSquareToTheLineAndTheEye) {
  BillboardMesh mesh;
  const std::vector<Vec3> points = {{0, 0, 10}, {5, 0, 10}, {10, 0, 10}};
  StripStyle style{0.2f, 1.0f, {1, 0, 0, 1}, {0, 0, 1, 1}};
  const Vec3 eye(5, 0, 0);
  AppendStrip(points, style, eye, mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices.size(), 12u);
  // Width runs evenly from 0.2 to 1.0 along the strip, so the middle point gets 0.6; its colour is
  // likewise half red and half blue.
  const float widths[] = {0.2f, 0.6f, 1.0f};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    Vec3 across = mesh.vertices[2 * i + 1].position - mesh.vertices[2 * i].position;
    EXPECT_NEAR(glm::length(across), widths[i], 1e-5);
    EXPECT_NEAR(glm::dot(across, Vec3(1, 0, 0)), 0, 1e-5) << "square to the line";
    EXPECT_NEAR(glm::dot(across, Normalized(eye - points[i])), 0, 1e-5) << "square to the eye";
    EXPECT_EQ((mesh.vertices[2 * i].position + mesh.vertices[2 * i + 1].position) * 0.5f,
              points[i]);
  }
  EXPECT_EQ(mesh.vertices[2].color, Vec4(0.5f, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 0.5f);
}

TEST(BillboardGeometryTest, StripsOfFewerThanTwoPointsOrPointingAtTheEyeStillWork) {
  BillboardMesh mesh;
  // One point makes no segment, so nothing is added.
  AppendStrip({{1, 2, 3}}, {}, {0, 0, 0}, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  // A line straight away from the eye has no side facing it: it still gets a width.
  AppendStrip({{0, 0, 5}, {0, 0, 10}}, {}, {0, 0, 0}, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_NEAR(glm::length(mesh.vertices[1].position - mesh.vertices[0].position), 1, 1e-5);
  // Appending keeps the earlier geometry's indices valid.
  AppendStrip({{0, 0, 0}, {1, 0, 0}}, {}, {0, 5, 0}, mesh);
  for (std::uint32_t i : mesh.indices) EXPECT_LT(i, mesh.vertices.size());
}

TEST(BillboardGeometryTest, ParticlesAreSquaresInTheCameraPlane) {
  BillboardMesh mesh;
  Particle p;
  p.position = {1, 2, 3};
  p.size = 2;
  p.color = {1, 1, 0, 0.5f};
  AppendParticles({p, p}, {1, 0, 0}, {0, 1, 0}, mesh);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices.size(), 12u);
  // Size 2 reaches 1 to each side of (1, 2, 3), which puts opposite corners at (0, 1, 3) and (2,
  // 3, 3). Vertex 5 below belongs to the second particle.
  EXPECT_EQ(mesh.vertices[0].position, Vec3(0, 1, 3));
  EXPECT_EQ(mesh.vertices[2].position, Vec3(2, 3, 3));
  EXPECT_EQ(mesh.vertices[0].normal, Vec3(0, 0, -1)) << "towards a camera looking along +z";
  EXPECT_EQ(mesh.vertices[5].color, p.color);
}

}  // namespace
}  // namespace hc
