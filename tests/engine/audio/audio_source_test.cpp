/*
 * Checks how an AudioSource starts, pauses, follows its fields and stops. The silent backend
 * records the plays and the sounds still active, stepping the engine moves playback on, and the
 * tests compare what the source reports with what the backend holds. The listener volume is static
 * and shared between tests, so the fixture resets it to 1. The last test builds its own engine, to
 * start the first sound from inside a system pass.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "tests/engine/audio/audio_test_support.h"

namespace hc {
namespace {

using testing::MakeClip;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    RegisterAudioTypes();
    AudioListener::setVolume(1.0f);
  }

  AudioSource* NewSource(AudioClip* clip) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  // Frames of 0.1 s real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1f);
  }

  // Declared before `silent`, so the engine exists when the backend is installed.
  Engine engine;
  SilentAudioBackend& silent = Audio::UseSilentBackend();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInRealTimeWhateverTheTimeScale) {
  AudioSource* s = NewSource(MakeClip(1.0, "Horn"));
  Time::setTimeScale(0.0f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"Horn"});
  Frames(5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4);
  // Eleven frames make 1.1 s, past the end of the 1 s clip; a finished source reports time 0.
  Frames(6);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsAndStopEnds) {
  AudioSource* s = NewSource(MakeClip(1.0));
  s->Play();
  Frames(3);
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(silent.active().size(), 1u);

  Frames(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // 2 s is twice the clip's length, so a pause that let time run would have ended the sound.
  Frames(20);
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  EXPECT_TRUE(silent.active().empty());
}

TEST_F(AudioSourceTest, ChangesReachThePlayingSoundAfterLateUpdate) {
  AudioListener::setVolume(0.5f);
  AudioSource* s = NewSource(MakeClip(10.0));
  s->volume = 0.8f;
  s->Play();
  // Source volume times listener volume: 0.8 * 0.5 = 0.4, and 0.6 * 0.5 = 0.3 further down.
  EXPECT_FLOAT_EQ(silent.plays().back().volume, 0.4f);

  s->volume = 0.6f;
  s->pitch = 2.0f;
  s->loop = true;
  Frames(1);
  ASSERT_EQ(silent.active().size(), 1u);
  auto sound = silent.active()[0];
  EXPECT_FLOAT_EQ(sound.heardVolume, 0.3f);
  EXPECT_EQ(sound.pitch, 2.0f);
  EXPECT_TRUE(sound.loop);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4);  // the new pitch counts from the next frame
  Frames(1);
  // 0.1 s at pitch 1 plus 0.1 s at pitch 2 gives 0.3.
  EXPECT_NEAR(s->time(), 0.3f, 1e-4);

  // Muting silences the sound but lets it play on; a pitch of 10 reaches the backend cut to
  // kMaxPitch.
  s->mute = true;
  s->pitch = 10.0f;
  Frames(1);
  EXPECT_EQ(silent.active()[0].heardVolume, 0.0f);
  EXPECT_EQ(silent.active()[0].pitch, kMaxPitch);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEveryEnable) {
  AudioClip* clip = MakeClip(5.0, "Siren");
  GameObject* go = GameObject::Create("Speaker");
  // The object is inactive while the clip is assigned, so the source already has it when it is
  // first enabled.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = clip;
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent.active().empty());
  s->Play();  // a disabled source does not start
  EXPECT_TRUE(silent.active().empty());

  s->playOnAwake = false;
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  // Still the one play from the first enable: neither Play on the inactive object nor the second
  // enable added another.
  EXPECT_EQ(silent.plays().size(), 1u);

  s->Play();
  engine.Destroy(go);
  Frames(1);
  EXPECT_TRUE(silent.active().empty());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  AudioSource* s = NewSource(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent.plays().empty());
}

TEST_F(AudioSourceTest, TheListenerVolumeIsClampedAndCarriedToANewBackend) {
  AudioListener::setVolume(1.5f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::setVolume(0.25f);
  // This takes the place of the fixture's backend, so the checks go through `fresh` from here on.
  SilentAudioBackend& fresh = Audio::UseSilentBackend();
  EXPECT_EQ(fresh.listenerVolume(), 0.25f);
  EXPECT_EQ(Audio::Silent(), &fresh);
  AudioListener::setVolume(1.0f);
}

TEST_F(AudioSourceTest, ScenesPlayAndStopItByName) {
  AudioSource* s = NewSource(MakeClip(1.0));
  CallOperation(*s, "Play", {});
  EXPECT_TRUE(s->isPlaying());
  CallOperation(*s, "Stop", {});
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace hc

namespace hc {
namespace {

// Scene loads and animation events run inside the engine's system passes; the first sound of an
// engine may start there, and the audio clock must join the engine without disturbing the pass.
class StartsASoundAfterLateUpdate : public EngineSystem {
 public:
  AudioSource* source = nullptr;
  void AfterLateUpdate(float) override {
    if (source) source->Play();
    // Cleared after one use; a Play in every frame would keep restarting the clip from 0.
    source = nullptr;
  }
};

TEST(AudioClock, TheFirstSoundOfAnEngineMayStartInsideASystemPass) {
  Engine engine;
  SilentAudioBackend& silent = Audio::UseSilentBackend();
  StartsASoundAfterLateUpdate starter;
  engine.AddSystem(&starter);
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = testing::MakeClip(1.0);
  starter.source = source;
  for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
  ASSERT_EQ(silent.active().size(), 1u);
  // The sound starts late in the first of five frames, so only the other four move it: 4 * 0.1 s =
  // 0.4.
  EXPECT_NEAR(silent.active()[0].position, 0.4, 1e-6);
  // `starter` is declared after `engine` and so destroyed first; it has to leave the engine while
  // it still exists.
  engine.RemoveSystem(&starter);
}

}  // namespace
}  // namespace hc
