/*
 * Checks the static NavMesh queries on the fixture floor: path calculation, nearest point, random
 * point, and how they answer with no mesh loaded. The fixture's hole and wall supply the hard
 * cases, a detour, a target that cannot be reached and points off the mesh. Queries take an area
 * mask with one bit per area, so a point on the floor can still be refused when its area is not in
 * the mask.
 */
#include <cmath>

#include "engine/nav/nav_mesh.h"
#include "nav_fixture.h"

namespace hc::testing {
namespace {

class NavQueryTest : public NavTest {
 protected:
  void SetUp() override { LoadFixture(); }
};

// The comparisons are strict, so a point exactly on the rim counts as outside the hole.
bool InHole(const Vec3& p) { return p.x > -3 && p.x < 3 && p.z > -6 && p.z < 0; }

TEST_F(NavQueryTest, PathsAreCompletePartialOrInvalidWhereTheyMust) {
  struct Case {
    const char* what;
    Vec3 from, to;
    NavMeshPathStatus status;
  };
  const Case cases[] = {
      {"around the hole", {0, 0, -12}, {0, 0, 4}, NavMeshPathStatus::PathComplete},
      {"behind the wall", {0, 0, -12}, {0, 0, 12}, NavMeshPathStatus::PathPartial},
      {"into the hole", {0, 0, -12}, {0, 0, -3}, NavMeshPathStatus::PathInvalid},
      {"from off the floor", {40, 0, 0}, {0, 0, 4}, NavMeshPathStatus::PathInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshPath path;
    const bool found = NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, c.status);
    // The call returns true for a partial path too, so callers have to read the status to know
    // whether the target is reached.
    EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
    if (c.status == NavMeshPathStatus::PathInvalid) {
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    ASSERT_GE(path.corners.size(), 2u);
    for (const Vec3& corner : path.corners) EXPECT_FALSE(InHole(corner));
    if (c.status == NavMeshPathStatus::PathPartial) {
      EXPECT_LT(path.corners.back().z, kWallZ) << "a partial path stops in front of the wall";
    } else {
      EXPECT_NEAR(glm::distance(path.corners.back(), c.to), 0, 0.3f);
      // The shortest way round a corner of the hole is about 6.7 + 6 + 5 = 17.7 m, so a length
      // above 17 shows that the path made the detour.
      EXPECT_GT(path.length(), 17.0f) << "the straight line through the hole is 16 m";
    }
  }
}

TEST_F(NavQueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  NavMeshHit hit;
  // The hole's middle is 3 m from its edge, plus the agent radius the mesh keeps off edges.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -3}, hit, 2, 1));
  EXPECT_FALSE(hit.hit);
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -3}, hit, 4, 1));
  EXPECT_TRUE(hit.hit);
  EXPECT_GT(hit.distance, 3.0f);
  EXPECT_LT(hit.distance, 4.0f);
  EXPECT_FALSE(InHole(hit.position));
  EXPECT_EQ(hit.mask, 1);

  // The point hangs 1.5 m above the floor, so the nearest mesh point is straight below: x stays
  // the same and the distance is the height.
  ASSERT_TRUE(NavMesh::SamplePosition({5, 1.5f, -12}, hit, 2, 1));
  EXPECT_NEAR(hit.position.x, 5, 0.01f);
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.25f);

  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, -12}, hit, 2, 1 << nav_area::kJump))
      << "the floor is not in the jump area";
}

TEST_F(NavQueryTest, RandomPointsLieOnTheMeshNearTheCentre) {
  for (int i = 0; i < 20; ++i) {
    Vec3 point;
    ASSERT_TRUE(NavMesh::RandomPoint({-10, 0, -10}, 3, 1, point));
    EXPECT_NEAR(point.y, 0, 0.25f);
    // The bound is wider than the 3 m passed in: a point may lie outside that radius and still
    // pass, as long as it is near the centre.
    EXPECT_LT(glm::distance(point, Vec3(-10, 0, -10)), 10.0f);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(point, hit, 0.1f, 1));
  }
}

TEST_F(NavQueryTest, WithoutAMeshQueriesFindNothing) {
  NavWorld::Current().SetMesh(nullptr);
  NavMeshHit hit;
  NavMeshPath path;
  Vec3 point;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, -12}, hit, 2, 1));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -12}, {0, 0, 4}, 1, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::RandomPoint({0, 0, -12}, 3, 1, point));
}

}  // namespace
}  // namespace hc::testing
