/*
 * Checks the tweens that move, scale and turn a transform, by stepping the engine part of the way
 * and then to the end. Halfway checks show the path taken, and end checks show that the target is
 * reached. Frames last 0.1 seconds unless told otherwise, so ten of them make one second of tween
 * time. The last test covers a missing transform and one destroyed in mid-tween.
 */
#include "kits/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "kits/tween/tweens.h"
#include "tests/kits/tween/tween_fixture.h"

namespace hc::tween {
namespace {

class TransformTween : public TweenTest {
 protected:
  static void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  GameObject* hero = GameObject::Create("Hero");
  Transform* t = hero->transform();
};

TEST_F(TransformTween, LinearMoveCarriesTheHeroToThePointAndThenCallsBack) {
  t->setPosition({0, 1, 0});
  int finished = 0;
  Vec3 atFinish{};
  const Vec3 target{100, 1, 0};
  // The duration comes from a speed: a distance of 100 at 20 units per second takes 5 seconds.
  Move(t, target, Distance(t->position(), target) / 20).setEase(Ease::Linear).setOnComplete([&] {
    ++finished;
    atFinish = t->position();
  });
  Frames(25);  // 2.5 of the 5 seconds
  ExpectNear(t->position(), {50, 1, 0}, 1e-3f);
  Frames(25);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(atFinish, target);
  EXPECT_EQ(t->position(), target);
}

TEST_F(TransformTween, MoveStartsFromWhereTheTransformIsWhenItsDelayEnds) {
  Move(t, {10, 0, 0}, 1.0f).setDelay(1.0f);
  Frames(5);
  // Moved while half of the delay is still to run. The next ten frames finish the delay and half
  // of the move, so the halfway point between (0, 0, 4) and (10, 0, 0) is (5, 0, 2).
  t->setPosition({0, 0, 4});
  Frames(10);
  ExpectNear(t->position(), {5, 0, 2});
  Frames(5);
  EXPECT_EQ(t->position(), Vec3(10, 0, 0));
}

TEST_F(TransformTween, MoveLocalAndScaleWorkInTheParentsSpace) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->setPosition({100, 0, 0});
  t->SetParent(parent->transform(), false);
  MoveLocal(t, {0, 2, 0}, 0.5f);
  Scale(t, {2, 2, 2}, 0.5f);
  Frames(5);
  EXPECT_EQ(t->localPosition(), Vec3(0, 2, 0));
  ExpectNear(t->position(), {100, 2, 0});
  EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));
}

TEST_F(TransformTween, LookAtTurnsOnEveryAxisToFaceThePoint) {
  t->setPosition({1, 0, 1});
  // The point lies at (3, 4, 0) from the hero, so facing it from +z takes both a turn to the side
  // and a pitch upwards.
  const Vec3 point{1 + 3, 4, 1};
  LookAt(t, point, 0.5f);
  Frames(2);
  const float halfway = Angle(t->forward(), vec3::forward);
  Frames(3);
  ExpectNear(t->forward(), Normalized(point - t->position()));
  // Without roll, the up axis tips by as much as the view rises above the horizon, here about 53
  // degrees.
  EXPECT_NEAR(Angle(t->up(), vec3::up), Angle(Normalized(point - t->position()), vec3::right),
              1e-2);
  // The full turn is 90 degrees, so two of the five frames must leave the hero between 10 and 80.
  // A rotation that snaps at either end would fail.
  EXPECT_GT(halfway, 10.0f);
  EXPECT_LT(halfway, Angle(t->forward(), vec3::forward) - 10.0f);
}

TEST_F(TransformTween, LookAtItsOwnPositionKeepsTheRotation) {
  t->setEulerAngles({0, 90, 0});
  const Quat before = t->rotation();
  // The direction to its own position has zero length and gives nothing to face.
  LookAt(t, t->position(), 0.5f);
  Frames(6);
  EXPECT_NEAR(QuatAngle(t->rotation(), before), 0.0f, 1e-3);
}

TEST_F(TransformTween, RotateReachesAWorldRotationAndRotateByTurnsPastHalfATurn) {
  Rotate(t, Vec3{0, 90, 0}, 0.5f);
  Frames(5);
  ExpectNear(t->forward(), vec3::right);

  GameObject* wheel = GameObject::Create("Wheel");
  RotateBy(wheel->transform(), vec3::up, 360, 1.0f);
  Frames(5);
  // A full turn ends where it began, so only the half-time check tells it from no movement at all.
  ExpectNear(wheel->transform()->forward(), vec3::back);
  Frames(5);
  ExpectNear(wheel->transform()->forward(), vec3::forward);
}

TEST_F(TransformTween, ANullTransformStartsNothingAndADestroyedOneStopsItsTween) {
  // The handle of a tween that never started still accepts chained calls; its id is 0 and its
  // callback never runs.
  Tween none = Move(nullptr, {1, 0, 0}, 1.0f).setOnComplete([] { FAIL(); });
  EXPECT_EQ(none.id(), 0u);
  EXPECT_FALSE(none.running());

  int finished = 0;
  Tween move = Move(t, {10, 0, 0}, 1.0f).setOnComplete([&] { ++finished; });
  EXPECT_TRUE(IsTweening(hero));
  Frames(3);
  Destroy(hero);
  Frames(20);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(move.running());
}

}  // namespace
}  // namespace hc::tween
