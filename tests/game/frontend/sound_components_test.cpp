/*
 * Checks the small components that play music and effects, using a silent output that records each
 * sound instead of making it audible. A component requests a sound by name, and the tests compare
 * the recorded plays, or those still active, after a number of frames. Nothing is heard before a
 * frame has run, so checks just before and just after a frame show when a sound starts. Frames of
 * 0.02 s are used where delays are counted.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "game/frontend/game_music.h"
#include "game/frontend/play_sfx_on_click.h"
#include "game/frontend/play_sfx_on_enable.h"
#include "game/frontend/sound_manager.h"
#include "tests/game/frontend/sound_test_fixture.h"

namespace {

using hc::sound::SoundKit;

class SoundComponentsTest : public SoundTest {};

TEST_F(SoundComponentsTest, GameMusicStartsItsTrackOnTheFirstFrameAndEndsWithItsScene) {
  auto* music = hc::GameObject::Create("Music")->AddComponent<GameMusic>();
  EXPECT_EQ(music->music, "GameMusic");
  EXPECT_TRUE(silent.plays().empty());
  Frames(1);
  ASSERT_EQ(silent.playedClips(), std::vector<std::string>{"GameMusic"});
  // Its own 0.7 × the first-run music volume 0.7 × master 1.
  EXPECT_FLOAT_EQ(silent.plays()[0].volume, 0.49f);
  EXPECT_TRUE(silent.plays()[0].loop);

  ChangeScene();
  Frames(1);
  EXPECT_TRUE(silent.active().empty());
  // The track ends with its scene, but the manager that plays sounds outlives it.
  EXPECT_NE(SoundManager::m_Instance.get(), nullptr);
}

TEST_F(SoundComponentsTest, PersistentGameMusicKeepsPlayingAcrossASceneLoad) {
  auto* music = hc::GameObject::Create("Music")->AddComponent<GameMusic>();
  // Set before the first frame, because the track starts then.
  music->persist = true;
  Frames(1);
  ChangeScene();
  Frames(1);
  // Exactly one active sound means the track was neither stopped nor started a second time.
  ASSERT_EQ(silent.active().size(), 1u);
  EXPECT_EQ(silent.active()[0].clip, "GameMusic");
}

TEST_F(SoundComponentsTest, PlaySfxOnEnablePlaysItsSoundTheDelayAfterEachEnable) {
  hc::GameObject* popup = hc::GameObject::Create("Popup");
  auto* sfx = popup->AddComponent<PlaySfxOnEnable>();
  EXPECT_EQ(sfx->sfx, "PopUp");
  // 24 frames make 0.48 s and three more make 0.54 s, either side of a delay of half a second.
  Frames(24, 0.02f);
  EXPECT_TRUE(silent.plays().empty());
  Frames(3, 0.02f);
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"PopUp"});

  // This enable queues a sound with the old delay. The next one, after delay becomes 0, queues
  // another that plays in the following frame.
  popup->SetActive(false);
  popup->SetActive(true);
  sfx->delay = 0.0f;
  popup->SetActive(false);
  popup->SetActive(true);
  Frames(1, 0.02f);
  EXPECT_EQ(silent.plays().size(), 2u) << "the 0 s call of the last enable";
  Frames(30, 0.02f);
  // The third play is the delayed call from the first re-enable: disabling the popup did not
  // cancel it.
  EXPECT_EQ(silent.plays().size(), 3u);
}

TEST_F(SoundComponentsTest, PlaySfxOnEnableCountsGameTime) {
  auto* sfx = hc::GameObject::Create("Popup")->AddComponent<PlaySfxOnEnable>();
  sfx->sfx = "Checkpoint";
  hc::Time::setTimeScale(0.001f);
  // 1.2 s of frames at this scale is only 0.0012 s of game time, far short of the delay.
  Frames(60, 0.02f);
  EXPECT_TRUE(silent.plays().empty());
  hc::Time::setTimeScale(1.0f);
  Frames(30, 0.02f);
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"Checkpoint"});
}

TEST_F(SoundComponentsTest, PlaySfxOnClickListensWhileEnabled) {
  hc::GameObject* go = hc::GameObject::Create("PlayButton");
  auto* button = go->AddComponent<hc::Button>();
  auto* sfx = go->AddComponent<PlaySFX_OnClick>();
  // The button is looked up while the component is being added, so it must already be on the
  // object.
  EXPECT_EQ(sfx->btn.get(), button);
  EXPECT_EQ(button->onClick.listenerCount(), 1u);

  button->Click();
  // A click only requests the sound; it starts with the next frame.
  EXPECT_TRUE(silent.plays().empty());
  Frames(1);
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"ButtonSound"});

  sfx->setEnabled(false);
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  button->Click();
  Frames(1);
  EXPECT_EQ(silent.plays().size(), 1u);

  sfx->setEnabled(true);
  // Changed after the component was enabled again, yet heard on the next click, so the name is
  // read at click time.
  sfx->sfx = "PopUp";
  // Enabling again must add one listener, not a second beside the old one, or a click would play
  // twice.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  button->Click();
  Frames(1);
  EXPECT_EQ(silent.playedClips(), (std::vector<std::string>{"ButtonSound", "PopUp"}));
}

TEST_F(SoundComponentsTest, PlaySfxOnClickWithoutAButtonDoesNothing) {
  hc::GameObject* go = hc::GameObject::Create("Label");
  auto* sfx = go->AddComponent<PlaySFX_OnClick>();
  EXPECT_FALSE(sfx->btn);
  // Switching off and on goes through the code that adds and removes the listener, which must cope
  // with having no button.
  sfx->setEnabled(false);
  sfx->setEnabled(true);
  // A button added later is not picked up: it is found at creation only.
  auto* button = go->AddComponent<hc::Button>();
  button->Click();
  Frames(1);
  EXPECT_TRUE(silent.plays().empty());
}

}  // namespace
