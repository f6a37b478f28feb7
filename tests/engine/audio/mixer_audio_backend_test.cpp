/*
 * Runs the SDL mixer backend against whatever audio device the environment offers, falling back to
 * the dummy driver. The first three tests drive a backend directly: Play returns a voice id,
 * Advance moves the clock, and IsActive and Position report what became of the voice. The last two
 * go through Audio, where opening a device replaces the silent backend and a failed opening keeps
 * it. Each test has an Engine alive before anything is opened or played.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/assets.h"
#include "tests/engine/audio/audio_test_support.h"

namespace hc {
namespace {

// Machines without a sound card open SDL's dummy device, which plays in real time.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 leaves a driver that is already set in place, so a machine can run these tests
    // on its real device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Assets::SetRoot(HC_SOURCE_DIR "/assets");
  }
};

TEST_F(MixerAudioBackendTest, PlaysPausesRestartsAndStopsSounds) {
  Engine engine;
  auto opened = MixerAudioBackend::Open();
  ASSERT_TRUE(opened) << opened.Error();
  auto backend = std::move(opened).Value();
  EXPECT_GT(backend->deviceFrequency(), 0);
  AudioClip* music = ClipLibrary::Find("sounds/GameMusic.wav");
  ASSERT_NE(music, nullptr);

  VoiceId v = backend->Play(*music, {0.5f, 1.0f, false});
  // Id 0 means that no voice was started.
  ASSERT_NE(v, 0u);
  backend->Advance(0.1);
  EXPECT_TRUE(backend->IsActive(v));
  EXPECT_NEAR(backend->Position(v), 0.1, 1e-9);

  // A new rate or loop flag restarts the sound where it is.
  backend->Apply(v, {0.5f, 1.5f, false});
  backend->Apply(v, {0.3f, 1.5f, true});
  backend->Advance(0.1);
  EXPECT_TRUE(backend->IsActive(v));
  // Position counts seconds of the clip, not of real time: 0.1 s at pitch 1.0 plus 0.1 s at pitch
  // 1.5 gives 0.25.
  EXPECT_NEAR(backend->Position(v), 0.25, 1e-9);

  backend->SetPaused(v, true);
  // A paused voice keeps its id and its place however much time passes.
  backend->Advance(1.0);
  EXPECT_TRUE(backend->IsActive(v));
  EXPECT_NEAR(backend->Position(v), 0.25, 1e-9);
  backend->SetPaused(v, false);

  backend->Stop(v);
  backend->Advance(0.01);
  EXPECT_FALSE(backend->IsActive(v));
}

TEST_F(MixerAudioBackendTest, MakesRoomWhenEveryChannelIsBusy) {
  Engine engine;
  auto opened = MixerAudioBackend::Open();
  ASSERT_TRUE(opened) << opened.Error();
  auto backend = std::move(opened).Value();
  AudioClip* music = ClipLibrary::Find("sounds/GameMusic.wav");
  std::vector<VoiceId> voices;
  // Looping voices do not run out, so one found inactive below must have lost its channel to a
  // later Play.
  for (int i = 0; i < 80; ++i) voices.push_back(backend->Play(*music, {0.01f, 1.0f, true}));
  backend->Advance(0.01);
  for (VoiceId v : voices) EXPECT_TRUE(backend->IsActive(v));
}

TEST_F(MixerAudioBackendTest, ASoundEndsWhenTheDeviceHasPlayedIt) {
  Engine engine;
  auto opened = MixerAudioBackend::Open();
  ASSERT_TRUE(opened) << opened.Error();
  auto backend = std::move(opened).Value();
  VoiceId v = backend->Play(*testing::MakeClip(0.05), {1.0f, 1.0f, false});
  ASSERT_NE(v, 0u);
  // Generous: the dummy device plays in real time, a loaded machine may lag.
  for (int i = 0; i < 300 && backend->IsActive(v); ++i) {
    SDL_Delay(10);
    // Told the same 10 ms that were just slept, so the backend's clock keeps pace with the device.
    // The loop allows about 3 s for a 0.05 s clip.
    backend->Advance(0.01);
  }
  EXPECT_FALSE(backend->IsActive(v));
}

TEST_F(MixerAudioBackendTest, OpenDeviceServesSourcesThroughTheMixer) {
  Engine engine;
  ASSERT_TRUE(Audio::OpenDevice());
  // Null here shows that the silent backend is no longer the one in use.
  EXPECT_EQ(Audio::Silent(), nullptr);
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = ClipLibrary::Find("sounds/GameMusic.wav");
  source->Play();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, ADeviceThatCannotOpenLeavesTheSilentBackendAndSaysWhy) {
  const char* previous = getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  std::string restore = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine engine;
  SilentAudioBackend& silent = Audio::UseSilentBackend();
  testing::LogCapture log;
  EXPECT_FALSE(Audio::OpenDevice());
  EXPECT_EQ(Audio::Silent(), &silent);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("sound device"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("the game runs on without sound"), std::string::npos)
      << log.errors()[0];
  // The environment outlives the test, and SetUp does not overwrite a value already there, so the
  // bad driver name would reach later tests.
  setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
}

}  // namespace
}  // namespace hc
