/*
 * Runs a hero under simulated physics on a floor and checks how it walks, jumps, crouches, rolls
 * and spends stamina. Input is scripted ahead with a duration, time is then advanced by frames or
 * seconds, and the result is read from the hero's transform and its controller. Most tests first
 * let some time pass so that the hero has settled before anything is measured. Durations matter
 * throughout: a hold has to outlast the stretch being measured, or the hero slows down within it.
 */
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "engine/physics/rigidbody.h"

namespace hc::character::testing {
namespace {

using MotorTest = CharacterTest;

// One gait: how far the vertical axis is pushed, whether sprint is held, and the expected speed in
// units per second.
struct SpeedCase {
  const char* name;
  float vertical;
  bool sprint;
  float expected;
};

class MotorSpeedTest : public CharacterTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MotorSpeedTest, MovesForwardAtTheSpeedOfItsGait) {
  const SpeedCase& c = GetParam();
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  ASSERT_NE(hero.cc, nullptr);
  Seconds(0.5f);
  // The holds last 4 seconds, longer than the 2.5 that follow, so input does not run out while the
  // distance is measured.
  script.HoldAxis("Vertical", c.vertical, 4);
  if (c.sprint) script.HoldKey(KeyCode::LeftShift, 4);
  // Leaves time to reach full speed, so that the next second is covered at a steady pace.
  Seconds(1.5f);
  const Vec3 from = hero.object->transform()->position();
  Seconds(1);
  const Vec3 to = hero.object->transform()->position();
  // Exactly one second passes between the two positions, so the distance is the speed. The
  // tolerance is 5 percent, for example 0.07 for the walk at 1.4.
  EXPECT_NEAR(to.z - from.z, c.expected, c.expected * 0.05f) << c.name;
  EXPECT_NEAR(to.x - from.x, 0, 0.02f) << c.name;
  EXPECT_NEAR(to.y, 0, 0.05f) << c.name;
  EXPECT_EQ(hero.cc->isSprinting, c.sprint) << c.name;
  EXPECT_TRUE(hero.cc->isGrounded) << c.name;
}

// Walk and run differ just in how far the axis is pushed, 0.4 against 1; sprint is the full push
// with the key held.
INSTANTIATE_TEST_SUITE_P(Gaits, MotorSpeedTest,
                         ::testing::Values(SpeedCase{"walk", 0.4f, false, 1.4f},
                                           SpeedCase{"run", 1, false, 4.5f},
                                           SpeedCase{"sprint", 1, true, 7.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotorTest, MovesRelativeToTheCameraAndTurnsTowardItsWay) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.2f);
  // The camera turned a quarter to the right: "forward" is now +x.
  hero.camera->mouseX = 90;
  script.HoldKey(KeyCode::W, 2);
  Seconds(2);
  const Vec3 p = hero.object->transform()->position();
  // A loose lower bound: two seconds at the run speed of 4.5 would give 9, and getting up to speed
  // and turning take some of that.
  EXPECT_GT(p.x, 4);
  EXPECT_NEAR(p.z, 0, 0.3f);
  EXPECT_NEAR(hero.object->transform()->eulerAngles().y, 90, 2);
}

TEST_F(MotorTest, LockedMoveSpeedIsKept) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.2f);
  hero.cc->lockMoveSpeed = true;
  hero.cc->moveSpeed = 8;
  script.HoldKey(KeyCode::W, 3);
  // Time to reach the locked speed before measuring.
  Seconds(2);
  const float z = hero.object->transform()->position().z;
  Seconds(0.5f);
  // Half a second at 8 is 4 units. The ordinary run at 4.5 would cover about 2.25, so a speed
  // overwritten by the gait would show.
  EXPECT_NEAR(hero.object->transform()->position().z - z, 4, 0.2f);
  EXPECT_FLOAT_EQ(hero.cc->moveSpeed, 8);
}

TEST_F(MotorTest, GroundDistanceAndGroundedFlagOverABox) {
  Floor();
  Box("Crate", {0, 0.5f, 0}, {2, 1, 2});
  Hero hero = MakeHero({0, 3, 0});
  Rigidbody* body = hero.cc->rigidbody();
  // Without gravity the hero hangs at y = 3 while the distance is read; the crate is 1 high and
  // centred at 0.5, so its top is at y = 1.
  body->useGravity = false;
  Frames(2);
  // Two metres above the crate's top.
  EXPECT_NEAR(hero.cc->groundDistance, 2, 0.01f);
  EXPECT_FALSE(hero.cc->isGrounded);

  body->useGravity = true;
  Seconds(1.5f);
  EXPECT_TRUE(hero.cc->isGrounded);
  EXPECT_NEAR(hero.cc->groundDistance, 0, 0.03f);
  EXPECT_NEAR(hero.object->transform()->position().y, 1, 0.03f);

  // Switched off, the flag stays as set while the distance is still measured.
  hero.cc->groundCheckDisabled = true;
  hero.cc->isGrounded = false;
  hero.object->transform()->setPosition({0, 5, 0});
  body->useGravity = false;
  // With gravity off, any velocity left from before would carry the hero away from y = 5, and the
  // distance to the crate's top would no longer be 5 - 1 = 4.
  body->setVelocity(vec3::zero);
  Frames(3);
  EXPECT_FALSE(hero.cc->isGrounded);
  EXPECT_NEAR(hero.cc->groundDistance, 4, 0.05f);

  // Looking nowhere finds no ground.
  hero.cc->groundDetectionDistance = 0;
  Frames(1);
  // Finding no ground is reported as a fixed constant, not as the length of the search.
  EXPECT_EQ(hero.cc->groundDistance, ThirdPersonMotor::kNoGround);
}

TEST_F(MotorTest, JumpRisesToItsHeightAndLands) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.5f);
  ASSERT_TRUE(hero.cc->isGrounded);
  const float stamina = hero.cc->currentStamina;
  script.TapKey(KeyCode::Space);
  // The tap needs a few frames to be read and to lift the hero; the cost is checked at once,
  // before any recovery can blur it.
  Frames(3);
  EXPECT_TRUE(hero.cc->isJumping);
  EXPECT_FALSE(hero.cc->isGrounded);
  EXPECT_NEAR(hero.cc->currentStamina, stamina - hero.cc->jumpStamina, 0.01f);
  float top = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    // The peak is sampled once a frame from a start at y = 0, so it can be compared with
    // jumpHeight directly.
    top = std::max(top, hero.object->transform()->position().y);
  }
  EXPECT_NEAR(top, hero.cc->jumpHeight, 0.15f);
  EXPECT_TRUE(hero.cc->isGrounded);
  EXPECT_FALSE(hero.cc->isJumping);
  EXPECT_NEAR(hero.object->transform()->position().y, 0, 0.05f);
}

TEST_F(MotorTest, SprintDrainsStaminaWhichRecoversOnlyAfterTheDelay) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.2f);
  ThirdPersonController& cc = *hero.cc;
  // Both keys are held for 1.5 seconds: 0.5 to get into the sprint and 1 to measure the drain. The
  // 0.1 second after that carries the test past the release.
  script.HoldKey(KeyCode::W, 1.5f);
  script.HoldKey(KeyCode::LeftShift, 1.5f);
  Seconds(0.5f);
  ASSERT_TRUE(cc.isSprinting);
  const float start = cc.currentStamina;
  Seconds(1);
  // One second has passed, so the drain equals sprintStamina, which is a rate per second.
  EXPECT_NEAR(cc.currentStamina, start - cc.sprintStamina, 1);
  Seconds(0.1f);
  ASSERT_FALSE(cc.isSprinting);
  const float drained = cc.currentStamina;
  Seconds(0.8f);
  // About 0.9 seconds after the release nothing has come back yet; recovery shows up within the
  // next 1.2 seconds.
  EXPECT_FLOAT_EQ(cc.currentStamina, drained);
  Seconds(1.2f);
  EXPECT_GT(cc.currentStamina, drained + 5);
  EXPECT_LE(cc.currentStamina, cc.maxStamina);

  // With no stamina left, sprinting stops.
  cc.currentStamina = 0;
  script.HoldKey(KeyCode::W, 0.5f);
  script.HoldKey(KeyCode::LeftShift, 0.5f);
  // Stops at 0.3 of the 0.5 seconds held, so the keys are still down and the lack of stamina is
  // what ends the sprint.
  Seconds(0.3f);
  EXPECT_FALSE(cc.isSprinting);
}

TEST_F(MotorTest, StaminaReductionCanBePerSecond) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  // Runs a frame so that the stamina is set up and deltaTime has a value for the per-second case.
  Frames(1);
  ThirdPersonController& cc = *hero.cc;
  cc.ReduceStamina(50, false);
  // A reduction of 50 leaves 150, so the hero starts with 200.
  EXPECT_FLOAT_EQ(cc.currentStamina, 150);
  cc.ReduceStamina(60, true);
  EXPECT_NEAR(cc.currentStamina, 150 - 60 * Time::deltaTime(), 1e-3f);
  // Far more than is left: stamina stops at 0 instead of going negative.
  cc.ReduceStamina(1000, false);
  EXPECT_FLOAT_EQ(cc.currentStamina, 0);
}

TEST_F(MotorTest, CrouchShrinksTheCapsuleAndNeedsRoomToStandUp) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.2f);
  ThirdPersonController& cc = *hero.cc;
  script.TapKey(KeyCode::C);
  Frames(3);
  ASSERT_TRUE(cc.isCrouching());
  EXPECT_NEAR(cc.capsule()->height, 1.8f * cc.crouchHeightRatio, 1e-4f);
  // The capsule's bottom stays at the feet, so crouching takes height off the top alone.
  EXPECT_NEAR(cc.capsule()->center.y - cc.capsule()->height / 2, 0, 1e-4f);

  // A ceiling just above the crouched head keeps it down.
  Box("Ceiling", {0, 1.4f, 0}, {4, 0.2f, 4});
  // The ceiling's underside is at 1.4 - 0.1 = 1.3, below the standing height of 1.8.
  Frames(2);
  // Standing up is a request: without headroom it leaves the hero crouching.
  cc.setCrouching(false);
  EXPECT_TRUE(cc.isCrouching());
  GameObject::Find("Ceiling")->SetActive(false);
  Frames(2);
  cc.setCrouching(false);
  EXPECT_FALSE(cc.isCrouching());
  // The capsule is checked a frame after the state changes; the same goes for the sizes written
  // and reset below.
  Frames(1);
  EXPECT_FLOAT_EQ(cc.capsule()->height, 1.8f);

  // The capsule written by code goes back to the standing one on reset.
  cc.colliderHeight = 0.5f;
  cc.colliderRadius = 0.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(cc.capsule()->height, 0.5f);
  cc.ResetCapsule();
  Frames(1);
  EXPECT_FLOAT_EQ(cc.capsule()->height, 1.8f);
  EXPECT_FLOAT_EQ(cc.capsule()->radius, 0.3f);
}

TEST_F(MotorTest, RollCarriesItForwardAndCostsStamina) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.3f);
  ThirdPersonController& cc = *hero.cc;
  const float stamina = cc.currentStamina;
  script.TapKey(KeyCode::LeftAlt);  // the hero's roll key (Q fires the grappling hook)
  Frames(2);
  EXPECT_TRUE(cc.isRolling);
  EXPECT_NEAR(cc.currentStamina, stamina - cc.rollStamina, 0.01f);
  const float z = hero.object->transform()->position().z;
  Seconds(0.25f);
  // A quarter of a second at rollSpeed, with slack for the first frames of the roll.
  EXPECT_NEAR(hero.object->transform()->position().z - z, cc.rollSpeed * 0.25f, 0.25f);
  // Long enough for the roll to end by itself; no speed may be left over from it.
  Seconds(2);
  EXPECT_FALSE(cc.isRolling);
  EXPECT_NEAR(Magnitude(cc.rigidbody()->velocity()), 0, 0.05f);
}

}  // namespace
}  // namespace hc::character::testing
