/*
 * Checks how SoundKit plays effects and music, by running it against a silent backend that records
 * what would be heard. Playing a clip returns a SoundItem, a handle that turns false once its
 * sound has ended. Effects share an object in the persistent scene, while music not marked to
 * persist gets an object in the active scene and ends with it. Time moves just through Frames, at
 * 0.1 seconds a frame by default, so clip lengths in the tests are chosen against the number of
 * frames run.
 */
#include "kits/sound/sound_kit.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/audio_test_support.h"

namespace hc::sound {
namespace {

using testing::MakeClip;

class SoundKitTest : public ::testing::Test {
 protected:
  SoundKitTest() {
    // The listener volume and the kit's factors are global, so values left by one test would reach
    // the next.
    AudioListener::setVolume(1.0f);
    SetFactors(1, 1, 1);
  }

  static void SetFactors(float master, float music, float effect) {
    SoundKit::setGlobalVolume(master);
    SoundKit::setGlobalMusicVolume(music);
    SoundKit::setGlobalSoundVolume(effect);
  }
  void Frames(int n, float seconds = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  // What the backend is playing of a clip, heard volume included; null when nothing.
  const SilentAudioBackend::ActiveSound* Heard(const std::string& clip) {
    // Keeps a copy of the list, because the returned pointer points into it. The next call
    // replaces the list, so a result must not be held across calls.
    active = silent.active();
    for (const auto& a : active)
      if (a.clip == clip) return &a;
    return nullptr;
  }
  // Ends the active scene the way a scene load does: a new scene first, then the old one goes.
  void ChangeScene() {
    Scene* old = engine.activeScene();
    engine.SetActiveScene(engine.CreateScene("Next", 1));
    engine.UnloadScene(*old);
  }

  Engine engine;
  SilentAudioBackend& silent = Audio::UseSilentBackend();
  std::vector<SilentAudioBackend::ActiveSound> active;
};

TEST_F(SoundKitTest, VolumesAreOwnTimesKindTimesMasterWithTheListenerOnceOnTop) {
  struct Case {
    const char* what;
    SoundKind kind;
    float own, master, music, effect, listener;
    // The volume expected on the source itself, without the listener's share.
    float sourceVolume;
  };
  // In the first row, 0.7 own × 0.7 music × 1 master gives 0.49, and the effect factor of 0.2 has
  // no say. In the last row, 2 and 3 both count as 1.
  const Case cases[] = {
      {"music: own × music × master", SoundKind::Music, 0.7f, 1.0f, 0.7f, 0.2f, 1.0f, 0.49f},
      {"music ignores the effect factor", SoundKind::Music, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f},
      {"effect: 1 × effect × master", SoundKind::Effect, 1.0f, 0.5f, 0.1f, 0.4f, 1.0f, 0.2f},
      {"effect ignores the music factor", SoundKind::Effect, 1.0f, 1.0f, 0.0f, 0.8f, 1.0f, 0.8f},
      {"master 0 silences", SoundKind::Effect, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {"listener on top", SoundKind::Music, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.25f},
      {"factors clamp to 1", SoundKind::Music, 1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetFactors(c.master, c.music, c.effect);
    AudioListener::setVolume(c.listener);
    AudioClip* clip = MakeClip(5.0);
    // An effect is played without a volume of its own, so its rows use 1 for it.
    SoundItem item = c.kind == SoundKind::Music ? SoundKit::PlayMusic(clip, c.own, true, false)
                                                : SoundKit::PlaySound(clip);
    ASSERT_TRUE(item);
    EXPECT_EQ(item.kind(), c.kind);
    EXPECT_FLOAT_EQ(item.source()->volume, c.sourceVolume);
    // The backend gets the listener's factor once: in the listener row 0.25 × 0.5 is 0.125, while
    // the source still says 0.25.
    EXPECT_FLOAT_EQ(silent.plays().back().volume, c.sourceVolume * c.listener);
    item.Stop();
  }
}

TEST_F(SoundKitTest, AFactorChangeReachesWhatIsPlaying) {
  SoundItem music = SoundKit::PlayMusic(MakeClip(5.0, "Theme"), 0.8f, true, true);
  SoundKit::PlaySound(MakeClip(5.0, "Bang"));
  SoundKit::setGlobalMusicVolume(0.5f);
  SoundKit::setGlobalSoundVolume(0.25f);
  SoundKit::setGlobalVolume(0.5f);
  Frames(1);
  // Theme is 0.8 × 0.5 × 0.5 = 0.2 and Bang is 1 × 0.25 × 0.5 = 0.125, though both began at
  // factors of 1.
  EXPECT_FLOAT_EQ(Heard("Theme")->heardVolume, 0.2f);
  EXPECT_FLOAT_EQ(Heard("Bang")->heardVolume, 0.125f);
  music.setVolume(0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(Heard("Theme")->heardVolume, 0.1f);
  // volume() gives back the item's own value, not the 0.1 that is heard.
  EXPECT_FLOAT_EQ(music.volume(), 0.4f);
}

TEST_F(SoundKitTest, EffectsPlayOnceAtFullVolumeOnPooledSourcesThatSurviveSceneLoads) {
  AudioClip* shortClip = MakeClip(0.15, "Click");
  AudioClip* longClip = MakeClip(5.0, "Alarm");
  SoundItem a = SoundKit::PlaySound(shortClip);
  SoundItem b = SoundKit::PlaySound(longClip);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.source(), b.source());
  EXPECT_EQ(a.volume(), 1.0f);
  EXPECT_FALSE(a.loop());
  EXPECT_FALSE(Heard("Click")->loop);

  GameObject* host = a.source()->gameObject();
  EXPECT_EQ(host->name(), "SoundKit");
  EXPECT_EQ(host->scene(), &engine.persistentScene());
  EXPECT_EQ(b.source()->gameObject(), host);

  // 0.2 seconds pass, which outlasts the click of 0.15 but not the alarm of 5.
  Frames(2);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  // The finished effect's source is taken again rather than a new one added.
  SoundItem c = SoundKit::PlaySound(shortClip);
  EXPECT_EQ(host->GetComponents<AudioSource>().size(), 2u);

  ChangeScene();
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
  // The finished first click is no longer listed.
  EXPECT_EQ(SoundKit::Items().size(), 2u);
}

TEST_F(SoundKitTest, AnEndedItemIsNoneAndItsOperationsDoNothing) {
  AudioClip* clip = MakeClip(0.1);
  SoundItem item = SoundKit::PlaySound(clip);
  Frames(2);
  EXPECT_FALSE(item);
  EXPECT_EQ(item.clip(), nullptr);
  EXPECT_EQ(item.source(), nullptr);
  // The handle is kept by the caller after its sound has ended, so each operation has to cope with
  // having no source.
  item.Pause();
  item.Resume();
  item.setVolume(0.5f);
  item.Stop();
  EXPECT_TRUE(silent.active().empty());

  EXPECT_FALSE(SoundKit::PlaySound(nullptr));
  EXPECT_FALSE(SoundKit::PlayMusic(nullptr, 1, true, true));
  EXPECT_FALSE(SoundKit::PlaySound(MakeClip(0.0)));
  // The null clips and the clip of no length never reached the backend; the one play is the effect
  // at the top.
  EXPECT_EQ(silent.plays().size(), 1u);
}

TEST_F(SoundKitTest, MusicIsFoundByClipAndPausesResumesAndStops) {
  AudioClip* theme = MakeClip(2.0, "Theme");
  AudioClip* other = MakeClip(2.0, "Other");
  EXPECT_FALSE(SoundKit::GetMusicItem(theme));
  ASSERT_TRUE(SoundKit::PlaySound(theme));
  EXPECT_FALSE(SoundKit::GetMusicItem(theme)) << "an effect is not a music item";

  SoundItem music = SoundKit::PlayMusic(theme, 0.6f, true, false);
  SoundKit::PlayMusic(other, 0.6f, true, false);
  EXPECT_EQ(SoundKit::GetMusicItem(theme), music);
  EXPECT_TRUE(music.loop());
  EXPECT_FALSE(music.persist());

  music.Pause();
  // Three seconds, longer than the 2-second clip: a paused item must not be taken for a finished
  // one.
  Frames(30);
  EXPECT_TRUE(music.isPaused());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(Heard("Theme") && Heard("Theme")->paused);
  music.Resume();
  EXPECT_TRUE(music.isPlaying());

  music.Stop();
  EXPECT_FALSE(SoundKit::GetMusicItem(theme));
  EXPECT_TRUE(SoundKit::GetMusicItem(other));
}

TEST_F(SoundKitTest, AskingForPlayingMusicAgainKeepsItGoingWithTheNewSettings) {
  AudioClip* theme = MakeClip(4.0, "Theme");
  SoundItem first = SoundKit::PlayMusic(theme, 0.5f, true, true);
  Frames(3);
  first.Pause();
  // Asking again also resumes the paused item.
  SoundItem again = SoundKit::PlayMusic(theme, 0.9f, false, true);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again.isPlaying());
  EXPECT_FLOAT_EQ(again.volume(), 0.9f);
  EXPECT_FALSE(again.loop());
  // Three frames of 0.1 seconds had played, and the position is kept instead of going back to 0;
  // that is also why the backend has seen a single play.
  EXPECT_NEAR(again.source()->time(), 0.3f, 1e-4);
  EXPECT_EQ(silent.plays().size(), 1u);

  // The other persist flag starts over on the other kind of source.
  SoundItem sceneBound = SoundKit::PlayMusic(theme, 0.9f, true, false);
  EXPECT_NE(sceneBound, first);
  EXPECT_FALSE(first);
  EXPECT_EQ(SoundKit::GetMusicItem(theme), sceneBound);
  // The first item was stopped when the new one began, so the theme is not heard twice.
  EXPECT_EQ(silent.active().size(), 1u);
}

TEST_F(SoundKitTest, PersistentMusicOutlivesASceneLoadAndOtherMusicEndsWithItsScene) {
  SoundItem kept = SoundKit::PlayMusic(MakeClip(30.0, "Menu"), 1.0f, true, true);
  SoundItem bound = SoundKit::PlayMusic(MakeClip(30.0, "Level"), 1.0f, true, false);
  EXPECT_EQ(bound.source()->gameObject()->scene(), engine.activeScene());
  ChangeScene();
  Frames(1);
  EXPECT_TRUE(kept.isPlaying());
  EXPECT_FALSE(bound);
  EXPECT_NE(Heard("Menu"), nullptr);
  EXPECT_EQ(Heard("Level"), nullptr);
}

TEST_F(SoundKitTest, StoppingSceneMusicRemovesItsObject) {
  SoundItem bound = SoundKit::PlayMusic(MakeClip(30.0, "Level"), 1.0f, true, false);
  GameObject* carrier = bound.source()->gameObject();
  // A Ref turns empty when its object is destroyed, which the raw pointer could not show.
  Ref<GameObject> carrierRef(carrier);
  EXPECT_NE(carrier->name().find("Level"), std::string::npos);
  bound.Stop();
  Frames(1);
  EXPECT_FALSE(carrierRef);
}

TEST_F(SoundKitTest, ALostKitObjectIsMadeAgain) {
  SoundItem first = SoundKit::PlaySound(MakeClip(5.0));
  // Destroying the shared object ends the items playing on it, and the next play has to find that
  // out and build a new one.
  engine.DestroyImmediate(first.source()->gameObject());
  EXPECT_FALSE(first);
  SoundItem second = SoundKit::PlaySound(MakeClip(5.0));
  ASSERT_TRUE(second);
  EXPECT_EQ(second.source()->gameObject()->name(), "SoundKit");
}

}  // namespace
}  // namespace hc::sound
