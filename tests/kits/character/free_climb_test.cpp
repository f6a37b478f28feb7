/*
 * Puts the hero in front of a wall and checks when climbing may start, what it takes over and how
 * it ends. While he climbs, the controller's customAction flag is set and gravity is off; letting
 * go restores both. A climb can end at the ground, at the button or over the top edge. The flag is
 * shared with GenericAction, so the tests also cover who may take it from whom.
 */
#include "kits/character/free_climb.h"

#include <gtest/gtest.h>

#include "character_fixture.h"
#include "kits/character/generic_action.h"

namespace hc::character::testing {
namespace {

// Holds the hero and his climb component, which is null until SetUpWall has run, so a test calls
// that first. The tag passed in decides whether the wall can be climbed.
class FreeClimbTest : public CharacterTest {
 protected:
  // The hero at the origin facing a wall whose face is at z = 0.8, 6 m high.
  void SetUpWall(const std::string& tag) {
    Floor();
    // Depth 1 around z = 1.3 puts the faces at 0.8 and 1.8; height 6 around y = 3 runs from the
    // floor to y = 6.
    Box("Wall", {0, 3, 1.3f}, {4, 6, 1}, tag);
    hero = MakeHero({0, 0, 0});
    climb = hero.object->GetComponent<FreeClimb>();
    Seconds(0.2f);
  }
  Hero hero;
  FreeClimb* climb = nullptr;
};

TEST_F(FreeClimbTest, EntersOnATaggedWallClimbsAndLetsGoAtTheGround) {
  SetUpWall("FreeClimb");
  ASSERT_TRUE(climb->EnterClimb());
  EXPECT_TRUE(climb->inClimb());
  EXPECT_TRUE(hero.cc->customAction);
  EXPECT_FALSE(hero.cc->rigidbody()->useGravity);
  EXPECT_NEAR(hero.object->transform()->position().z, 0.8f - climb->wallOffset, 0.01f);

  script.HoldKey(KeyCode::W, 1);
  Seconds(1.1f);
  const Vec3 up = hero.object->transform()->position();
  // One second of W at climbSpeed metres a second raises him by about climbSpeed.
  EXPECT_NEAR(up.y, climb->climbSpeed, 0.25f);
  EXPECT_NEAR(up.z, 0.8f - climb->wallOffset, 0.05f);
  EXPECT_TRUE(climb->inClimb());

  // Three seconds down outlast the one second up, so he reaches the floor and the climb ends by
  // itself.
  script.HoldKey(KeyCode::S, 3);
  Seconds(3);
  EXPECT_FALSE(climb->inClimb());
  EXPECT_FALSE(hero.cc->customAction);
  EXPECT_TRUE(hero.cc->rigidbody()->useGravity);
  EXPECT_NEAR(hero.object->transform()->position().y, 0, 0.1f);
}

TEST_F(FreeClimbTest, TheButtonsEnterAndExit) {
  SetUpWall("FreeClimb");
  script.TapKey(KeyCode::E);
  Frames(2);
  ASSERT_TRUE(climb->inClimb());
  hero.cc->rigidbody()->setVelocity(vec3::zero);
  script.TapKey(KeyCode::Space);
  Frames(2);
  EXPECT_FALSE(climb->inClimb());
  // Space is also the jump key, so the press that lets go must not start a jump as well.
  EXPECT_FALSE(hero.cc->isJumping);
}

TEST_F(FreeClimbTest, OverTheTopItStepsOntoTheLedge) {
  SetUpWall("FreeClimb");
  hero.object->transform()->setPosition({0, 4, 0});
  Frames(1);
  ASSERT_TRUE(climb->EnterClimb());
  // The edge is reached after about half a second; the wall top is 1 m deep.
  script.HoldKey(KeyCode::W, 0.6f);
  // The key is up after 0.6 s; the remaining time lets the step onto the ledge finish without
  // input.
  Seconds(1.5f);
  EXPECT_FALSE(climb->inClimb());
  EXPECT_GT(hero.object->transform()->position().z, 0.8f);
  EXPECT_NEAR(hero.object->transform()->position().y, 6, 0.15f);
}

TEST_F(FreeClimbTest, ClimbingTakesOverFromAPlayingActionButNotFromOtherCustomActions) {
  SetUpWall("FreeClimb");
  auto* ropeFly = hero.object->GetComponent<GenericAction>();
  hero.cc->animator()->SetBool("Roping", true);
  ropeFly->TriggerAnimation();
  Seconds(1.5f);
  ASSERT_TRUE(ropeFly->isPlaying());  // a looping state plays until it is left
  ASSERT_TRUE(climb->EnterClimb());
  EXPECT_FALSE(ropeFly->isPlaying());
  // The flag stays set although the action has stopped, because the climb now holds it.
  EXPECT_TRUE(hero.cc->customAction);
  climb->ExitClimb();

  // Here the flag is set with no action playing, so there is nothing the climb may take over and
  // it is refused.
  hero.cc->customAction = true;
  EXPECT_FALSE(climb->EnterClimb());
}

TEST_F(FreeClimbTest, AnUntaggedWallCannotBeClimbed) {
  SetUpWall("Untagged");
  EXPECT_FALSE(climb->EnterClimb());
  EXPECT_FALSE(hero.cc->customAction);
  climb->ExitClimb();
  EXPECT_TRUE(hero.cc->rigidbody()->useGravity);
}

}  // namespace
}  // namespace hc::character::testing
