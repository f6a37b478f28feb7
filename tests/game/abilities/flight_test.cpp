/*
 * Flies the hero with scripted keys and checks his state, speed, height, stamina and health after
 * a set stretch of frames. A test first calls Place, or TakeOffHigh, which calls it; until then
 * flying is null. Listeners added there count how often flight begins and ends, which reveals even
 * a flight that starts and ends between two checks.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/abilities/hc_flying.h"
#include "tests/game/abilities/ability_fixture.h"

namespace abilities_test {
namespace {

using hc::KeyCode;

// The game's hero with his flight as the template sets it up: F takes off, X leaves flight,
// Space climbs, LeftControl dives, LeftShift sprints.
class FlightTest : public AbilityTest {
 protected:
  void SetUp() override { Floor(); }

  // The hero `height` metres above the floor.
  void Place(float height) {
    hero = MakeHero({0, height, 0});
    flying = hero.object->GetComponent<hcFlying>();
    ASSERT_NE(flying, nullptr);
    flying->OnEnterFly.AddListener([this] { ++entered; });
    flying->OnExitFly.AddListener([this] { ++left; });
    Frames(1);
  }
  // In the air and flying, 20 m up.
  void TakeOffHigh() {
    // High enough that coming near the floor does not end the flight as soon as it begins.
    Place(20);
    script.TapKey(KeyCode::F);
    Frames(2);
    ASSERT_TRUE(flying->isFlyingState);
  }
  hc::Rigidbody* body() const { return hero.cc->rigidbody(); }
  float verticalSpeed() const { return body()->velocity().y; }
  // In these tests 0 goes with being out of flight, 1 with hovering, 2 with flying forward, 3 with
  // diving and 4 with climbing.
  int actionState() const { return hero.cc->animator()->GetInteger("ActionState"); }

  Hero hero;
  hcFlying* flying = nullptr;
  int entered = 0;
  int left = 0;
};

TEST_F(FlightTest, TakingOffOnTheGroundLandsInTheSameUpdateWithTheMotorRestored) {
  Place(0);
  Seconds(0.5f);
  // A copy, so that flight's changes to the motor cannot alter the values compared later.
  const auto before = hero.cc->freeSpeed;
  script.TapKey(KeyCode::F);
  Frames(2);
  // The flags below would read the same had F done nothing; the two counts prove that flight both
  // began and ended.
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(flying->isFlyingState);
  EXPECT_FALSE(flying->flyingStarted());
  EXPECT_EQ(hero.cc->freeSpeed.rotationSpeed, before.rotationSpeed);
  EXPECT_EQ(hero.cc->freeSpeed.movementSmooth, before.movementSmooth);
  EXPECT_EQ(hero.cc->freeSpeed.animationSmooth, before.animationSmooth);
  EXPECT_FALSE(hero.cc->lockMoveSpeed);
  EXPECT_FALSE(hero.cc->groundCheckDisabled);
  EXPECT_TRUE(body()->useGravity);
  EXPECT_EQ(body()->drag, 0);
  EXPECT_EQ(actionState(), 0);
  EXPECT_FALSE(hero.cc->animator()->GetBool("isFlying"));
  EXPECT_FALSE(hero.input->lockBasicInput) << "he walks on";
}

TEST_F(FlightTest, FliesClimbsHoversDivesAndLandsByHimself) {
  TakeOffHigh();
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(body()->useGravity);
  EXPECT_EQ(hero.cc->moveSpeed, flying->flyForwardSpeed);
  EXPECT_EQ(hero.camera->currentStateName(), "Flying");

  const float startHeight = hero.object->transform()->position().y;
  script.HoldKey(KeyCode::Space, 2);
  Seconds(2);
  EXPECT_EQ(actionState(), 4);
  EXPECT_GT(hero.object->transform()->position().y, startHeight + 2) << "climbing";

  Seconds(1.5f);
  EXPECT_NEAR(verticalSpeed(), 0, 0.1f) << "hovering once nothing is held";
  EXPECT_EQ(actionState(), 1);

  script.HoldKey(KeyCode::W, 1);
  script.HoldKey(KeyCode::LeftShift, 1);
  const hc::Vec3 from = hero.object->transform()->position();
  Seconds(1);
  EXPECT_EQ(actionState(), 2);
  EXPECT_EQ(hero.cc->moveSpeed, flying->flySprintForwardSpeed);
  EXPECT_GT(hero.object->transform()->position().z - from.z, 3) << "sprint-flying forward";

  script.HoldKey(KeyCode::LeftControl, 20);
  Seconds(0.5f);
  EXPECT_EQ(actionState(), 3);
  EXPECT_LT(verticalSpeed(), -1) << "diving";
  // Stops on the frame he lands, or after 20 x 60 = 1200 frames if he does not.
  for (int i = 0; i < 20 * 60 && flying->isFlyingState; ++i) Frames(1);
  EXPECT_FALSE(flying->isFlyingState) << "landed near the floor";
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(body()->useGravity);
  EXPECT_EQ(hero.camera->currentStateName(), "Default");
  bool shock = false;
  // The shock removes itself after a while, so it is looked for on every frame; the loop's step
  // runs the next frame only after the look.
  for (int i = 0; i < 60 && !shock; ++i, Frames(1)) shock = hc::GameObject::Find("LandingShock") != nullptr;
  EXPECT_TRUE(shock) << "the landing clip's event sets off the shock ring";
  Seconds(1);
  EXPECT_TRUE(hero.cc->isGrounded);
}

TEST_F(FlightTest, TheExitButtonDropsHimOutOfTheAir) {
  TakeOffHigh();
  script.TapKey(KeyCode::X);
  Frames(2);
  EXPECT_FALSE(flying->isFlyingState);
  EXPECT_EQ(left, 1);
  Seconds(0.5f);
  EXPECT_LT(verticalSpeed(), -2) << "falling";
}

TEST_F(FlightTest, UpWinsOverDownAndTheCurveFactorIsClampedToOne) {
  TakeOffHigh();
  // A curve above 1 would overshoot the climb speed; it is held to the whole way.
  flying->updownSmoothCurve = hc::AnimationCurve::Constant(0, 1, 2);
  // Both holds start together, Space for 0.5 s and LeftControl for 1 s. The first frame sees both,
  // the checks after about 0.62 s see down alone, and the last one, after about 1.12 s, sees
  // neither.
  script.HoldKey(KeyCode::Space, 0.5f);
  script.HoldKey(KeyCode::LeftControl, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(verticalSpeed(), flying->flyUpSpeed);
  EXPECT_EQ(actionState(), 4);
  EXPECT_EQ(flying->downBlend(), 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(verticalSpeed(), flying->flyDownSpeed) << "down alone dives";
  EXPECT_EQ(actionState(), 3);
  EXPECT_EQ(flying->upBlend(), 0);
  Seconds(0.5f);
  EXPECT_EQ(flying->downBlend(), 0) << "released: the next climb starts the curve again";
}

TEST_F(FlightTest, FlightDrainsStaminaAndThenHealthEveryFrame) {
  TakeOffHigh();
  hero.cc->currentStamina = 1;
  Frames(1);
  // Stamina is drained at a rate per second, so one frame takes a sixtieth of it.
  EXPECT_NEAR(hero.cc->currentStamina, 1 - flying->stamina / 60, 1e-3);
  EXPECT_FLOAT_EQ(hero.cc->currentStaminaRecoveryDelay, 0.25f);
  for (int i = 0; i < 60 && hero.cc->currentStamina > 0; ++i) Frames(1);
  ASSERT_EQ(hero.cc->currentStamina, 0);
  // Within the quarter second before stamina would start to recover.
  const float health = hero.cc->currentHealth();
  Frames(10);
  // Health is charged in full on each frame, not per second, so ten frames cost ten times
  // healthConsumption. They last about 0.17 s, inside the 0.25 s delay.
  EXPECT_FLOAT_EQ(hero.cc->currentHealth(), health - 10 * flying->healthConsumption);
  EXPECT_EQ(hero.cc->currentStamina, 0);
}

}  // namespace
}  // namespace abilities_test
