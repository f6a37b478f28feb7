/*
 * Builds the hero and camera from the game's own templates and checks that their parts are there,
 * find each other and work together. Scripted keys pass through input and controller to the
 * animator, and the tests read the outcome as position, animation state and played sounds. A
 * template or animator change that breaks this chain shows up here even if the single components
 * still work.
 */
#include <gtest/gtest.h>

#include <string>

#include "character_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "kits/character/item_manager.h"

namespace hc::character::testing {
namespace {

// Keeps the hero as a member so that the helpers can read his animator; they need MakeHero to have
// succeeded first.
class HeroTemplateTest : public CharacterTest {
 protected:
  std::string State() const { return hero.cc->animator()->GetCurrentAnimatorStateInfo(0).name; }
  // Where the locomotion blend of "Free Movement" stands: 0 idle, 1 running, 1.5 sprinting.
  float Gait() const { return hero.cc->animator()->GetFloat("InputMagnitude"); }
  // The state is checked before the number because the magnitude stands for a gait only while the
  // locomotion blend is playing.
  void ExpectGait(float magnitude) const {
    EXPECT_EQ(State(), "Free Movement");
    EXPECT_NEAR(Gait(), magnitude, 0.05f);
  }
  Hero hero;
};

TEST_F(HeroTemplateTest, CarriesTheKitAndItsAnimator) {
  hero = MakeHero({0, 0, 0});
  ASSERT_NE(hero.cc, nullptr);
  ASSERT_NE(hero.input, nullptr);
  EXPECT_EQ(hero.object->tag(), "Player");
  EXPECT_NE(hero.cc->rigidbody(), nullptr);
  EXPECT_NE(hero.cc->capsule(), nullptr);
  EXPECT_NE(hero.cc->animator()->runtimeController(), nullptr);
  const auto* inventory = hero.object->GetComponent<ItemManager>();
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(inventory->items.size(), 2u);
  EXPECT_EQ(inventory->items[0].name, "Rifle");
  // The rifle's model exists from the start but stays inactive while nothing is equipped.
  EXPECT_FALSE(inventory->items[0].model->activeSelf());
  EXPECT_EQ(hero.camera->target.get(), nullptr);
  Frames(1);
  // The links between hero and camera are made by the first frame, not by building the templates,
  // hence the null target before it.
  EXPECT_EQ(hero.camera->target.get(), hero.object->transform());
  EXPECT_EQ(hero.cc->referenceTransform.get(), hero.camera->transform());
  EXPECT_EQ(hero.camera->GetComponent<Camera>(), Camera::main());
}

TEST_F(HeroTemplateTest, HisFeetAreHeardWhileHeRunsAndNotWhileHeStands) {
  // The silent backend records what is played, so it has to be in place before the hero makes a
  // sound.
  SilentAudioBackend& audio = Audio::UseSilentBackend();
  Floor();
  hero = MakeHero({0, 0, 0});
  Seconds(1);
  EXPECT_TRUE(audio.playedClips().empty()) << "standing still";

  script.HoldKey(KeyCode::W, 2);
  Seconds(2);
  const auto& steps = audio.plays();
  ASSERT_GE(steps.size(), 4u) << "two seconds of running are several strides";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].clip, "Footstep");
    if (i > 0) {
      // Footsteps gives left and right different pitches, so two equal neighbours would mean that
      // one foot stepped twice running.
      EXPECT_NE(steps[i].pitch, steps[i - 1].pitch) << "left and right feet take turns";
    }
  }
}

TEST_F(HeroTemplateTest, PlaysFromTheKeyboardWithItsAnimations) {
  Floor();
  hero = MakeHero({0, 0, 0});
  Seconds(0.5f);
  ExpectGait(0);

  script.HoldKey(KeyCode::UpArrow, 1);
  Seconds(1);
  EXPECT_GT(hero.object->transform()->position().z, 2.5f);
  ExpectGait(1);
  script.HoldKey(KeyCode::W, 1);
  script.HoldKey(KeyCode::LeftShift, 1);
  // The gait is read just as the keys' one second ends, before the blend can fall back.
  Seconds(1);
  ExpectGait(1.5f);
  // With the keys up, the blend needs time to ease from 1.5 to 0.
  Seconds(1.5f);
  ExpectGait(0);

  // Left is left of the camera's view.
  const float x = hero.object->transform()->position().x;
  script.HoldKey(KeyCode::A, 0.5f);
  Seconds(0.5f);
  // Measured from where he stands now, since the earlier runs have moved him; the camera looks
  // along +z, so left is -x.
  EXPECT_LT(hero.object->transform()->position().x, x - 0.5f);
  Seconds(1);

  script.TapKey(KeyCode::C);
  Seconds(0.5f);
  EXPECT_EQ(State(), "Crouch");
  // Crouch is a toggle: the first tap enters it and the second leaves it.
  script.TapKey(KeyCode::C);
  Seconds(0.5f);
  ExpectGait(0);

  script.TapKey(KeyCode::Space);
  Seconds(0.2f);
  EXPECT_EQ(State(), "Jump");
  Seconds(1.5f);
  EXPECT_TRUE(hero.cc->isGrounded);
  ExpectGait(0);
}

}  // namespace
}  // namespace hc::character::testing
