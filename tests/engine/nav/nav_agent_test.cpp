/*
 * Runs NavMeshAgents over the fixture floor and checks where they end up, how they travel and what
 * their paths report. A test places an agent, gives it a destination and steps the engine, because
 * position and velocity change as frames run; it then compares the agent's transform with the
 * target. Tests that need the mesh to arrive late, or the scene changed before the mesh is built,
 * use the plain NavTest fixture and load the mesh themselves.
 */
#include <algorithm>
#include <cmath>

#include "nav_fixture.h"

namespace hc::testing {
namespace {

class NavAgentTest : public NavTest {
 protected:
  void SetUp() override { LoadFixture(); }

  // Steps until the agent has stood still for half a second, at most `seconds`.
  void UntilSettled(NavMeshAgent& agent, float seconds = 15) {
    int still = 0;
    // 15 s is 900 frames at 1/60 s, and 30 still frames in a row make up the half second.
    for (int i = 0; i < seconds / kFrame && still < 30; ++i) {
      Frames(1);
      // One moving frame starts the count again, so a brief pause on the way is not taken for
      // arrival.
      still = glm::length(agent.velocity()) < 1e-3f ? still + 1 : 0;
    }
  }
};

TEST_F(NavAgentTest, ArrivesAndStopsAtTheStoppingDistance) {
  for (float stopping : {0.0f, 2.0f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent* agent = Agent("Walker", {-6, 0, -12}, stopping);
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 target(6, 0, -12);
    ASSERT_TRUE(agent->SetDestination(target));
    Frames(1);
    // The target is 12 m away in a straight line south of the hole, so even with a stopping
    // distance of 2 m the remaining distance is far above this bound.
    EXPECT_GT(agent->remainingDistance(), stopping + 1);
    UntilSettled(*agent);
    const float left = glm::distance(agent->transform()->position(), target);
    EXPECT_NEAR(left, stopping, 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), stopping, 0.1f);
    const Vec3 stoppedAt = agent->transform()->position();
    Frames(60);
    EXPECT_LT(glm::distance(agent->transform()->position(), stoppedAt), 0.01f) << "it stays";
    Destroy(agent->gameObject());
    // Running a frame after Destroy keeps the old walker out of the way of the next case, which
    // starts from the same spot.
    Frames(1);
  }
}

TEST_F(NavAgentTest, AStoppedAgentHoldsItsPathAndGoesOnWhenReleased) {
  NavMeshAgent* agent = Agent("Walker", {-6, 0, -12});
  agent->SetDestination({6, 0, -12});
  Frames(30);
  agent->setStopped(true);
  // The agent gets a second to slow down before its resting position is taken, since it was
  // walking when it was stopped.
  Frames(60);
  const Vec3 held = agent->transform()->position();
  Frames(30);
  EXPECT_LT(glm::distance(agent->transform()->position(), held), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->setStopped(false);
  UntilSettled(*agent);
  EXPECT_NEAR(agent->transform()->position().x, 6, 0.1f);
}

TEST_F(NavAgentTest, AHoverAgentKeepsItsOffsetAboveTheMesh) {
  NavMeshAgent* agent = Agent("Drone", {-6, 1.5f, -12}, 0, 1.5f);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->SetDestination({6, 0, 4});
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    // Checking on every frame catches an agent that drops to the floor at first and rises later,
    // which a check at the end would miss.
    ASSERT_NEAR(agent->transform()->position().y, 1.5f, 0.2f) << "frame " << i;
  }
  EXPECT_GT(agent->transform()->position().z, -11.0f) << "it moved";
}

TEST_F(NavTest, AHoverAgentRaisedBeforeTheMeshArrivesIsLiftedOntoIt) {
  BuildFixtureScene();
  NavMeshAgent* agent = Agent("Drone", {-6, 0, -12});
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->baseOffset = 3;  // standing on the ground, not yet lifted
  // Setting the mesh must pick up agents that already exist: this one counts as on the mesh at
  // once, before a frame runs, and is raised to its offset in the frames that follow.
  NavWorld::Current().SetMesh(BuildMesh());
  ASSERT_TRUE(agent->isOnNavMesh());
  Frames(2);
  EXPECT_NEAR(agent->transform()->position().y, 3, 0.2f);
}

TEST_F(NavAgentTest, TwoAgentsCrossingKeepClearOfEachOther) {
  NavMeshAgent* a = Agent("A", {-6, 0, -11});
  NavMeshAgent* b = Agent("B", {6, 0, -11});
  a->SetDestination({6, 0, -11});
  b->SetDestination({-6, 0, -11});
  float closest = INFINITY;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    // The smallest distance over the whole run is what counts, because the end positions alone
    // would look right even if the agents walked through each other.
    closest = std::min(closest, glm::distance(a->transform()->position(), b->transform()->position()));
  }
  EXPECT_GT(closest, 0.8f) << "two 0.5 m agents";
  EXPECT_NEAR(a->transform()->position().x, 6, 0.2f);
  EXPECT_NEAR(b->transform()->position().x, -6, 0.2f);
}

TEST_F(NavAgentTest, PathCalculationReportsStatusWithoutMoving) {
  NavMeshAgent* agent = Agent("Walker", {0, 0, -12});
  NavMeshPath path;
  EXPECT_TRUE(agent->CalculatePath({0, 0, 4}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The wall at z = 8 cuts off this target, yet the call returns true, since a partial path is
  // still a path. It returns false for the target inside the hole.
  EXPECT_TRUE(agent->CalculatePath({0, 0, 12}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(agent->CalculatePath({0, 0, -3}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(agent->hasPath());

  EXPECT_TRUE(agent->SetDestination({0, 0, 12}));
  Frames(10);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  UntilSettled(*agent, 20);
  EXPECT_LT(agent->transform()->position().z, kWallZ);
}

TEST_F(NavAgentTest, AnAgentMovedByHandContinuesFromThere) {
  NavMeshAgent* agent = Agent("Walker", {-6, 0, -12});
  // The agent has to take over the new position from its transform instead of pulling the object
  // back to where it was created.
  agent->transform()->setPosition({10, 0, 2});
  Frames(1);
  EXPECT_NEAR(agent->transform()->position().x, 10, 0.01f);
  EXPECT_NEAR(agent->transform()->position().z, 2, 0.01f);
  agent->SetDestination({10, 0, -10});
  UntilSettled(*agent);
  EXPECT_NEAR(agent->transform()->position().z, -10, 0.1f);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshCannotMove) {
  // This is the middle of the hole, 3 m from the nearest floor, so the agent finds no mesh to
  // stand on.
  NavMeshAgent* agent = Agent("Lost", {0, 0, -3});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({6, 0, -12}));
  Frames(10);
  EXPECT_EQ(agent->transform()->position(), Vec3(0, 0, -3));
}

TEST_F(NavTest, AnAgentFollowsTheMeshUpAStep) {
  // The step covers x 8 to 14 and has to exist before LoadFixture, because the mesh is built from
  // the colliders present at that moment.
  Box("Step", {11, 0.15f, -12}, {6, 0.3f, 6});  // 0.3 m: lower than the agent climbs
  LoadFixture();
  NavMeshAgent* agent = Agent("Walker", {-6, 0, -12});
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.05f);
  ASSERT_TRUE(agent->SetDestination({11, 0.3f, -12}));
  for (int i = 0; i < 900 && agent->remainingDistance() > 0.05f; ++i) Frames(1);
  EXPECT_NEAR(agent->transform()->position().x, 11, 0.1f);
  // Heights are whole cells (0.2 m), rounded up.
  EXPECT_NEAR(agent->transform()->position().y, 0.3f, 0.15f);
}

}  // namespace
}  // namespace hc::testing
