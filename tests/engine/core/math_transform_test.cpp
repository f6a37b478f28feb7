/*
 * Checks the engine's rotation, vector, rounding and random helpers, then the Transform hierarchy
 * built on such values. The maths tests call free functions with angles in degrees and compare
 * within a tolerance. The transform tests share a parent and a child that start out unrelated, and
 * look at how local values, world values and parenting affect each other.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace hc {
namespace {

// Compares component by component, so that float rounding along a chain of operations does not
// fail a test.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Maths, EulerOrderIsRollThenPitchThenYaw) {
  Quat q = Euler(30, 40, 50);
  // The rightmost factor acts first: roll about forward, then pitch about right, then yaw about
  // up.
  Quat expected = AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward);
  // q and -q are the same rotation, so a dot product of -1 counts as equal too.
  EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Maths, EulerAnglesReadBackInZeroTo360) {
  struct Case { Vec3 in, out; };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 270, 0}, {0, 270, 0}},
      {{80, 190, 5}, {80, 190, 5}},
  };
  // Negative angles come back a full turn higher: -10 reads as 350. The tolerance is wider because
  // it applies to degrees recovered from a quaternion.
  for (const auto& c : cases) ExpectVec(EulerAngles(Euler(c.in)), c.out, 1e-2f);
}

TEST(Maths, LookRotationMapsForwardAndKeepsUp) {
  Quat q = LookRotation({1, 0, 0});
  ExpectVec(q * vec3::forward, {1, 0, 0});
  ExpectVec(q * vec3::up, {0, 1, 0});
  // A zero direction has nothing to look at and leaves forward unchanged.
  ExpectVec(LookRotation(vec3::zero) * vec3::forward, vec3::forward);
  ExpectVec(LookRotation({0, 1, 0}) * vec3::forward, {0, 1, 0});  // parallel to up still works
}

TEST(Maths, RotateTowardsAndSlerpStepByAngle) {
  Quat from = QuatIdentity(), to = Euler(0, 90, 0);
  // The two rotations are 90 degrees apart: a 30-degree step lands 30 from the start, a 500-degree
  // step stops at the target, and half a Slerp is 45.
  EXPECT_NEAR(QuatAngle(from, RotateTowards(from, to, 30)), 30, 1e-3);
  EXPECT_NEAR(QuatAngle(to, RotateTowards(from, to, 500)), 0, 1e-3);
  EXPECT_NEAR(QuatAngle(from, Slerp(from, to, 0.5f)), 45, 1e-3);
}

TEST(Maths, NormaliseThresholdMoveTowardsAndRounding) {
  // Too short to have a dependable direction, so the result is zero rather than a unit vector.
  ExpectVec(Normalized({1e-6f, 0, 0}), vec3::zero);
  ExpectVec(Normalized({0, 3, 0}), {0, 1, 0});
  ExpectVec(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectVec(MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  // Halves go to the even neighbour: 0.5 to 0, but both 1.5 and 2.5 to 2. The 2.6 checks ordinary
  // rounding.
  const std::map<float, float> halves = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
  for (auto [in, out] : halves) EXPECT_EQ(mathf::Round(in), out) << in;
  EXPECT_EQ(mathf::RoundToInt(3.5f), 4);
  // The short way round, across 360: +20 rather than -340.
  EXPECT_NEAR(mathf::DeltaAngle(350, 10), 20, 1e-4);
}

TEST(Maths, RandomIntegerRangesExcludeTheMaximumAndSeedsRepeat) {
  Random::InitState(42);
  std::map<int, int> seen;
  // 4000 draws make it practically certain that all of 0 to 3 turn up, while 4 must not.
  for (int i = 0; i < 4000; ++i) ++seen[Random::Range(0, 4)];
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.count(4), 0u);
  Random::InitState(7);
  float a = Random::Range(0.0f, 1.0f);
  Random::InitState(7);
  EXPECT_EQ(a, Random::Range(0.0f, 1.0f));
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

class Transforms : public ::testing::Test {
 protected:
  // Must stay ahead of the transforms, whose objects are created while this engine exists.
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child")->transform();
};

TEST_F(Transforms, WorldPlacementComposesThroughParents) {
  parent->setPosition({10, 0, 0});
  parent->setRotation(Euler(0, 90, 0));
  parent->setLocalScale({2, 2, 2});
  child->SetParent(parent, false);
  child->setLocalPosition({0, 0, 1});
  // The local (0, 0, 1) doubles to 2, the 90-degree yaw turns it onto +x, and the parent's 10
  // makes 12.
  ExpectVec(child->position(), {12, 0, 0});
  ExpectVec(child->forward(), {1, 0, 0});
  ExpectVec(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

TEST_F(Transforms, SetParentKeepsOrResetsWorldPlacement) {
  parent->setPosition({5, 0, 0});
  child->setPosition({1, 2, 3});
  child->SetParent(parent, true);
  ExpectVec(child->position(), {1, 2, 3});
  // True keeps the world position, so the local one becomes 1 - 5 = -4 in x.
  ExpectVec(child->localPosition(), {-4, 2, 3});
  child->SetParent(nullptr, true);
  // Detaching kept the world position, so local is (1, 2, 3) again. False keeps that local value,
  // and the world x moves to 5 + 1 = 6.
  child->SetParent(parent, false);
  ExpectVec(child->localPosition(), {1, 2, 3});
  ExpectVec(child->position(), {6, 2, 3});
}

TEST_F(Transforms, VersionChangesWhenAnAncestorMoves) {
  child->SetParent(parent);
  auto v = child->version();
  parent->setPosition({1, 0, 0});
  // The child itself was not touched, so whoever compares versions also notices moves further up.
  EXPECT_NE(child->version(), v);
}

TEST_F(Transforms, ParentingCannotMakeACycle) {
  child->SetParent(parent);
  // The request is refused and the parent stays a root; a cycle would leave walks up the chain
  // without an end.
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr);
}

}  // namespace
}  // namespace hc
