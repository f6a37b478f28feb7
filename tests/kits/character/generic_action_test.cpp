/*
 * Adds a GenericAction to the hero and follows it from key press to end. Playing sets the
 * controller's customAction flag and fires the play event; finishing clears the flag and fires the
 * end event. CanPlay is false while the flag is set or the clip is empty.
 */
#include "kits/character/generic_action.h"

#include <gtest/gtest.h>

#include "character_fixture.h"

namespace hc::character::testing {
namespace {

using GenericActionTest = CharacterTest;

TEST_F(GenericActionTest, PlaysItsStateOnceInACustomAction) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  auto* action = hero.object->AddComponent<GenericAction>();
  action->animationClip = "PullCar";
  action->actionInput.keyboard = "G";
  int played = 0, ended = 0;
  action->onPlayAnimation.AddListener([&] { ++played; });
  action->onEndAnimation.AddListener([&] { ++ended; });

  script.TapKey(KeyCode::G);
  Frames(2);
  EXPECT_TRUE(action->isPlaying());
  EXPECT_TRUE(hero.cc->customAction);
  EXPECT_EQ(played, 1);
  EXPECT_FALSE(action->CanPlay());
  // A second press during the action must neither restart it nor fire the play event again.
  script.TapKey(KeyCode::G);
  Seconds(0.5f);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(hero.cc->animator()->GetCurrentAnimatorStateInfo(0).name, "PullCar");
  EXPECT_TRUE(action->isPlaying());

  // PullCar lasts 1.2 s after its 0.1 s cross-fade.
  Seconds(0.85f);
  // 2 + 30 + 51 = 83 frames have run, about 1.38 s, just past the 1.3 s of fade and state.
  EXPECT_FALSE(action->isPlaying());
  EXPECT_FALSE(hero.cc->customAction);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(action->CanPlay());

  // Another custom action (a climb) keeps it from playing; so does an empty clip.
  hero.cc->customAction = true;
  EXPECT_FALSE(action->CanPlay());
  hero.cc->customAction = false;
  action->animationClip.clear();
  EXPECT_FALSE(action->CanPlay());
}

}  // namespace
}  // namespace hc::character::testing
