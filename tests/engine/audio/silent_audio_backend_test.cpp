/*
 * Checks the backend that makes no sound but keeps the books a real one would: which voices are
 * active, where they are in their clips and what was started when. Time moves through Advance
 * alone, so the tests need no device and no waiting. Play hands out the id that the other calls
 * take, and the listener volume scales what is reported as heard.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/audio/audio_test_support.h"

namespace hc {
namespace {

using testing::MakeClip;

TEST(SilentAudioBackend, ASoundIsActiveForTheClipsLengthAtItsPitch) {
  Engine engine;
  struct Case {
    float pitch;
    double activeUntil;  // real seconds
  };
  // Real duration is clip length divided by pitch: the 1 s clip lasts 0.5 s at pitch 2 and 2 s at
  // pitch 0.5.
  const Case cases[] = {{1.0f, 1.0}, {2.0f, 0.5}, {0.5f, 2.0}};
  AudioClip* clip = MakeClip(1.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    SilentAudioBackend backend;
    VoiceId v = backend.Play(*clip, {1.0f, c.pitch, false});
    ASSERT_NE(v, 0u);
    backend.Advance(c.activeUntil - 0.01);
    EXPECT_TRUE(backend.IsActive(v));
    // Position is in clip time: at pitch 2, 0.49 real seconds reach 0.98. Once the voice has ended
    // it reads 0.
    EXPECT_NEAR(backend.Position(v), (c.activeUntil - 0.01) * c.pitch, 1e-9);
    backend.Advance(0.02);
    EXPECT_FALSE(backend.IsActive(v));
    EXPECT_EQ(backend.Position(v), 0.0);
  }
}

TEST(SilentAudioBackend, LoopsWrapPausesHoldAndStopEnds) {
  Engine engine;
  SilentAudioBackend backend;
  AudioClip* clip = MakeClip(1.0);
  VoiceId v = backend.Play(*clip, {1.0f, 1.0f, true});
  // Two whole loops and a quarter: 2.25 s wraps to 0.25.
  backend.Advance(2.25);
  EXPECT_TRUE(backend.IsActive(v));
  EXPECT_NEAR(backend.Position(v), 0.25, 1e-9);

  backend.SetPaused(v, true);
  backend.Advance(5.0);
  EXPECT_TRUE(backend.IsActive(v));
  EXPECT_NEAR(backend.Position(v), 0.25, 1e-9);

  backend.SetPaused(v, false);
  backend.Apply(v, {1.0f, 1.0f, false});  // stops looping: ends at the clip's end
  // Resumes from 0.25, so 0.74 reaches 0.99, just short of the end, and the next 0.02 passes it.
  backend.Advance(0.74);
  EXPECT_TRUE(backend.IsActive(v));
  backend.Advance(0.02);
  EXPECT_FALSE(backend.IsActive(v));

  VoiceId w = backend.Play(*clip, {1.0f, 1.0f, true});
  backend.Stop(w);
  // Stop takes effect at once, without an Advance in between.
  EXPECT_FALSE(backend.IsActive(w));
  EXPECT_TRUE(backend.active().empty());
}

TEST(SilentAudioBackend, RecordsEveryStartAtTheVolumeThatWouldBeHeard) {
  Engine engine;
  SilentAudioBackend backend;
  AudioClip* clip = MakeClip(1.0, "Chime");
  backend.SetListenerVolume(0.5f);
  VoiceId v = backend.Play(*clip, {0.8f, 1.5f, true});
  backend.Advance(0.1);
  backend.Play(*clip, {1.0f, 1.0f, false});

  ASSERT_EQ(backend.plays().size(), 2u);
  const auto& first = backend.plays()[0];
  EXPECT_EQ(first.clip, "Chime");
  // Own volume times listener volume: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  EXPECT_FLOAT_EQ(first.pitch, 1.5f);
  EXPECT_TRUE(first.loop);
  EXPECT_DOUBLE_EQ(first.time, 0.0);
  // Start times are read off the backend's own clock, which had advanced 0.1 s before the second
  // Play.
  EXPECT_DOUBLE_EQ(backend.plays()[1].time, 0.1);
  EXPECT_EQ(backend.playedClips(), (std::vector<std::string>{"Chime", "Chime"}));

  backend.Apply(v, {0.2f, 1.5f, true});
  ASSERT_EQ(backend.active().size(), 2u);
  EXPECT_EQ(backend.active()[0].id, v);
  // Voices already playing follow both volumes: 0.2 * 0.5 is 0.1, and raising the listener to 1.0
  // makes it 0.2.
  EXPECT_FLOAT_EQ(backend.active()[0].heardVolume, 0.1f);
  backend.SetListenerVolume(1.0f);
  EXPECT_FLOAT_EQ(backend.active()[0].heardVolume, 0.2f);
}

TEST(SilentAudioBackend, AnEmptyClipDoesNotStartAndIdsAreNeverReused) {
  Engine engine;
  SilentAudioBackend first;
  AudioClip* empty = MakeClip(0.0);
  // A clip without length yields id 0 and leaves no entry in the record of plays.
  EXPECT_EQ(first.Play(*empty, {}), 0u);
  EXPECT_TRUE(first.plays().empty());

  AudioClip* clip = MakeClip(1.0);
  VoiceId a = first.Play(*clip, {});
  SilentAudioBackend second;
  VoiceId b = second.Play(*clip, {});
  // Ids differ across backends too, so one kept from an earlier backend cannot pick out a voice of
  // a later one.
  EXPECT_NE(a, b);
  EXPECT_FALSE(second.IsActive(a));
}

}  // namespace
}  // namespace hc
