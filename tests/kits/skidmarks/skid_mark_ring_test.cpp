/*
 * Checks the ring that stores skid marks and the geometry built from it. A caller passes the index
 * returned by one Add as the previous index of the next, and this chain makes a strip. Marks
 * joined to a previous one carry the corners they share with it, and BuildGeometry turns each into
 * a quad. A full ring reuses its oldest slots, so an index is a place in the ring and not a
 * lasting name for a mark.
 */
#include "kits/skidmarks/skid_mark_ring.h"

#include <gtest/gtest.h>

#include "kits/skidmarks/skid_mark_geometry.h"

namespace hc::skidmarks {
namespace {

constexpr Vec3 kUp{0, 1, 0};

// A width of 0.4 puts the edges 0.2 to either side of the centre line.
SkidMarkRing Ring(int capacity = 8) {
  return SkidMarkRing({.capacity = capacity, .width = 0.4f, .minDistance = 0.1f, .groundOffset = 0.02f});
}

TEST(SkidMarkRing, AStripIsContinuedByTheIndexItReturns) {
  SkidMarkRing ring = Ring();
  int a = ring.Add({0, 0, 0}, kUp, 0.8f, -1);
  int b = ring.Add({0, 0, 1}, kUp, 0.8f, a);
  int c = ring.Add({0, 0, 2}, kUp, 0.8f, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(ring.count(), 3);
  EXPECT_EQ(ring.Get(a)->lastIndex, -1);
  EXPECT_FALSE(ring.Get(a)->joined);
  EXPECT_EQ(ring.Get(c)->lastIndex, b);
  // Moving along +z the strip's left edge is on -x; its cross-sections join edge to edge.
  const SkidMark* mb = ring.Get(b);
  const SkidMark* mc = ring.Get(c);
  EXPECT_NEAR(mb->left.x, -0.2f, 1e-6f);
  EXPECT_NEAR(mb->right.x, 0.2f, 1e-6f);
  EXPECT_EQ(mc->previousLeft, mb->left);
  EXPECT_EQ(mc->previousRight, mb->right);
  // The strip's first mark takes its direction from the second.
  EXPECT_EQ(mb->previousLeft, Vec3(-0.2f, 0, 0));
  // Three marks give two quads, since a strip's first mark has nothing before it to join.
  EXPECT_EQ(ring.Joined().size(), 2u);
}

TEST(SkidMarkRing, UnknownPreviousIndicesStartANewStrip) {
  SkidMarkRing ring = Ring();
  ring.Add({0, 0, 0}, kUp, 1, -1);
  // No previous mark, a slot not yet filled, one past the capacity of 8, and a negative index. The
  // offset keeps the positions well apart, so the minimum distance plays no part.
  for (int previous : {-1, 5, 8, -7}) {
    int i = ring.Add({0, 0, 10.0f + static_cast<float>(previous)}, kUp, 1, previous);
    EXPECT_EQ(ring.Get(i)->lastIndex, -1) << previous;
    EXPECT_FALSE(ring.Get(i)->joined) << previous;
  }
  EXPECT_TRUE(ring.Joined().empty());
}

TEST(SkidMarkRing, AWheelAtRestAddsNothingAndKeepsItsStrip) {
  SkidMarkRing ring = Ring();
  int a = ring.Add({1, 0, 1}, kUp, 0.8f, -1);
  // A step of 0.05 is under the minimum of 0.1, so the old index comes back and the strip can go
  // on from it.
  EXPECT_EQ(ring.Add({1, 0, 1.05f}, kUp, 0.8f, a), a);
  EXPECT_EQ(ring.count(), 1);
  // A first mark is never merged with anything.
  EXPECT_NE(ring.Add({1, 0, 1}, kUp, 0.8f, -1), a);
}

TEST(SkidMarkRing, IntensityIsClampedToTheUnitRange) {
  SkidMarkRing ring = Ring();
  EXPECT_EQ(ring.Get(ring.Add({0, 0, 0}, kUp, 3, -1))->intensity, 1);
  EXPECT_EQ(ring.Get(ring.Add({5, 0, 0}, kUp, -1, -1))->intensity, 0);
}

TEST(SkidMarkRing, AFullRingOverwritesItsOldestMarks) {
  SkidMarkRing ring = Ring(4);
  int last = -1;
  // Six marks in four slots take indices 0, 1, 2, 3, 0, 1. Slots 0 and 1 end up with z = 4 and 5,
  // while slots 2 and 3 keep z = 2 and 3.
  for (int i = 0; i < 6; ++i) last = ring.Add({0, 0, static_cast<float>(i)}, kUp, 0.5f, last);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(ring.count(), 4);
  EXPECT_EQ(ring.Get(0)->position.z, 4);
  EXPECT_EQ(ring.Get(2)->position.z, 2);
  // The strip goes on across the wrap, and each quad keeps the corners it was joined to.
  std::vector<const SkidMark*> joined = ring.Joined();
  ASSERT_EQ(joined.size(), 4u);
  // Joined marks are listed from oldest to newest, not in slot order.
  EXPECT_EQ(joined.front()->position.z, 2);
  EXPECT_EQ(joined.back()->position.z, 5);
  // The mark at z = 1 has been overwritten, so its corners survive just as the copy held by its
  // follower.
  EXPECT_EQ(joined.front()->previousLeft.z, 1);
  ring.Clear();
  EXPECT_EQ(ring.count(), 0);
  EXPECT_EQ(ring.Get(0), nullptr);
}

TEST(SkidMarkGeometry, OneUpwardFacingQuadPerJoinedMark) {
  SkidMarkRing ring = Ring();
  int a = ring.Add({0, 0, 0}, kUp, 0.8f, -1);
  ring.Add({0, 0, 1}, kUp, 0.6f, a);
  // A lone mark that is joined to nothing, so it adds no vertices below.
  ring.Add({4, 0, 0}, kUp, 0.8f, -1);
  SkidMarkGeometry g = BuildGeometry(ring, Mat4(1.0f));
  ASSERT_EQ(g.vertices.size(), 4u);
  ASSERT_EQ(g.triangles.size(), 6u);
  EXPECT_EQ(g.normals.size(), 4u);
  EXPECT_EQ(g.uv.size(), 4u);
  // The last vertex belongs to the newer mark, whose intensity of 0.6 becomes the alpha.
  EXPECT_EQ(g.colors[3], Vec4(0, 0, 0, 0.6f));
  // The marks were added at y = 0; the ground offset lifts the drawn surface.
  for (const Vec3& v : g.vertices) EXPECT_NEAR(v.y, 0.02f, 1e-6f);
  for (std::size_t t = 0; t < g.triangles.size(); t += 3) {
    Vec3 p0 = g.vertices[g.triangles[t]];
    Vec3 p1 = g.vertices[g.triangles[t + 1]];
    Vec3 p2 = g.vertices[g.triangles[t + 2]];
    // A positive y means the winding makes the triangle face up.
    EXPECT_GT(glm::cross(p1 - p0, p2 - p0).y, 0) << "triangle " << t / 3;
  }
}

TEST(SkidMarkGeometry, PointsAreInTheDrawingObjectsSpace) {
  SkidMarkRing ring = Ring();
  int a = ring.Add({10, 0, 0}, kUp, 1, -1);
  ring.Add({10, 0, 1}, kUp, 1, a);
  // Moves world x = 10 to local x = 0, so the edges come out at -0.2 and 0.2 instead of 9.8 and
  // 10.2.
  Mat4 worldToLocal = glm::translate(Mat4(1.0f), Vec3(-10, 0, 0));
  SkidMarkGeometry g = BuildGeometry(ring, worldToLocal);
  EXPECT_NEAR(g.vertices[0].x, -0.2f, 1e-5f);
  EXPECT_NEAR(g.vertices[3].x, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace hc::skidmarks
