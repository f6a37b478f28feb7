/*
 * Exercises SoundManager through its own operations and reads the outcome from the silent
 * backend's plays, the stored preferences, the SoundKit factors and the listener volume. An effect
 * asked for by name comes out only once a frame has run, so those tests call Frames before
 * looking; music, and an effect given as a clip, is there at once. The record and the stored
 * volumes are taken up when the manager is created, so a test that changes either does it before
 * the first Ins() or AddComponent.
 */
#include "game/frontend/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/global_prefs.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/game/frontend/sound_test_fixture.h"

namespace {

using hc::Prefs;
using hc::sound::SoundKit;

class SoundManagerTest : public SoundTest {};

// Asks for an effect from its Update, as game code does in the middle of a frame.
class Requester : public hc::Component {
 public:
  std::string sound;
  void Update() override {
    if (!sound.empty()) SoundManager::Ins()->PlaySoundFX(sound);
    // Makes one assignment one request. Without it the second frame of the paused-game test would
    // bring another play and break its count of two.
    sound.clear();
  }
};

TEST_F(SoundManagerTest, TheFirstRequestMakesAManagerThatOutlivesSceneLoads) {
  // This lookup has to come first, because Ins() creates the object it looks for.
  EXPECT_EQ(hc::GameObject::Find("SoundManager"), nullptr);
  SoundManager* manager = SoundManager::Ins();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "SoundManager");
  EXPECT_EQ(SoundManager::m_Instance.get(), manager);
  EXPECT_TRUE(manager->audioPlayer.has_value());
  EXPECT_EQ(SoundManager::Ins(), manager);

  // The old scene is unloaded here, so getting the same pointer back shows that the manager had
  // been moved to the persistent scene.
  ChangeScene();
  EXPECT_EQ(SoundManager::Ins(), manager);
  EXPECT_EQ(hc::GameObject::Find("SoundManager"), manager->gameObject());
  EXPECT_EQ(manager->gameObject()->scene(), &engine.persistentScene());
}

TEST_F(SoundManagerTest, ASceneManagerIsAdoptedOnceTheSingletonIsLost) {
  // The object is called "Audio" on purpose: finding no "SoundManager" afterwards shows that Ins()
  // took the existing component and made none.
  auto* own = hc::GameObject::Create("Audio")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Ins(), own);
  EXPECT_EQ(own->gameObject()->scene(), &engine.persistentScene());
  EXPECT_EQ(hc::GameObject::Find("SoundManager"), nullptr);

  engine.DestroyImmediate(own->gameObject());
  auto* next = hc::GameObject::Create("Audio")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Ins(), next);

  // With the adopted manager gone and no other one around, Ins() falls back to making its own
  // object, recognised by its name.
  engine.DestroyImmediate(next->gameObject());
  SoundManager* made = SoundManager::Ins();
  EXPECT_EQ(made->gameObject()->name(), "SoundManager");
}

TEST_F(SoundManagerTest,
       CreationCopiesTheRecordsVolumesOnTheFirstRunOnlyThenAppliesThePreferences) {
  // The three volumes differ from each other and from the defaults 1.0, 0.7 and 1.0, so a swapped
  // or skipped copy shows up.
  const std::string record =
      R"({"type": "AudioPlayer", "fields": {"GlobalVolume": 0.5, "MusicVolume": 0.4, "SFXVolume": 0.3}})";
  struct Case {
    const char* what;
    bool haveRecord;
    int firstRun;                                  // -2: key absent
    float storedMaster, storedMusic, storedSound;  // -1: key absent
    float master, music, sound;                    // expected, in the preferences and in force
    // Here too -2 stands for an absent key. Without a record the key is not written, so the copy
    // is still due on a later run that has one.
    int firstRunAfter;
  };
  // In the second row FirstRun is 0, so the stored 0.9s are overwritten by the record's 0.5, 0.4
  // and 0.3. In the fourth FirstRun is 1, so the stored 0.2, 0.9 and 0.6 stay.
  const Case cases[] = {
      {"first run copies", true, -2, -1, -1, -1, 0.5f, 0.4f, 0.3f, 1},
      {"FirstRun 0 still copies", true, 0, 0.9f, 0.9f, 0.9f, 0.5f, 0.4f, 0.3f, 1},
      {"FirstRun below 0 copies", true, -1, -1, -1, -1, 0.5f, 0.4f, 0.3f, 1},
      {"later runs keep the stored volumes", true, 1, 0.2f, 0.9f, 0.6f, 0.2f, 0.9f, 0.6f, 1},
      {"later runs without stored volumes use the defaults", true, 1, -1, -1, -1, 1.0f, 0.7f, 1.0f,
       1},
      {"no record: no copy, defaults", false, -2, -1, -1, -1, 1.0f, 0.7f, 1.0f, -2},
      {"no record: stored volumes", false, -2, 0.2f, 0.9f, 0.6f, 0.2f, 0.9f, 0.6f, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round's manager may have written FirstRun and volumes, which would decide this
    // round's outcome if they stayed.
    Prefs::DeleteAll();
    if (c.haveRecord) {
      UseRecord(record);
    } else {
      UseNoRecord();
    }
    // The negative markers skip the write altogether, so the key is really missing and not stored
    // with a negative value.
    if (c.firstRun != -2) Prefs::SetInt("FirstRun", c.firstRun);
    if (c.storedMaster >= 0) GlobalPrefs::setGameVolume(c.storedMaster);
    if (c.storedMusic >= 0) GlobalPrefs::setMusicVolume(c.storedMusic);
    if (c.storedSound >= 0) GlobalPrefs::setSoundVolume(c.storedSound);

    auto* manager = hc::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    EXPECT_EQ(manager->audioPlayer.has_value(), c.haveRecord);
    EXPECT_FLOAT_EQ(GlobalPrefs::GameVolume(), c.master);
    EXPECT_FLOAT_EQ(GlobalPrefs::MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(GlobalPrefs::SoundVolume(), c.sound);
    EXPECT_EQ(Prefs::HasKey("FirstRun") ? Prefs::GetInt("FirstRun") : -2, c.firstRunAfter);
    // The master volume goes to two places, the kit's global factor and the listener, which is why
    // it counts twice in what is heard.
    EXPECT_FLOAT_EQ(SoundKit::globalVolume(), c.master);
    EXPECT_FLOAT_EQ(hc::AudioListener::volume(), c.master);
    EXPECT_FLOAT_EQ(SoundKit::globalMusicVolume(), c.music);
    EXPECT_FLOAT_EQ(SoundKit::globalSoundVolume(), c.sound);
    // Destroyed at once so that the next round's component does not meet an existing singleton.
    engine.DestroyImmediate(manager->gameObject());
  }
}

TEST_F(SoundManagerTest, TheStockRecordHoldsEveryNameTheGameAsksFor) {
  SoundManager* manager = SoundManager::Ins();
  ASSERT_TRUE(manager->audioPlayer);
  for (const char* name :
       {"ButtonSound", "Checkpoint", "LevelUp", "LevelFail", "PopUp", "GameMusic"}) {
    hc::AudioClip* clip = manager->audioPlayer->Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
  }
  EXPECT_EQ(Prefs::GetInt("FirstRun"), 1);
}

TEST_F(SoundManagerTest, AnEffectPlaysAtTheEndOfTheFrameEvenWhenTheGameIsPaused) {
  auto* requester = hc::GameObject::Create("Requester")->AddComponent<Requester>();
  for (float scale : {1.0f, 0.001f, 0.0f}) {
    SCOPED_TRACE(scale);
    silent.ClearPlays();
    // At scale 0 scaled time stands still, so the wait for the end of the frame must not depend on
    // it.
    hc::Time::setTimeScale(scale);
    // This request is made from Update, inside the frame, and so comes after the direct one for
    // "Checkpoint". Both must come out in that same frame, in the order they were asked for.
    requester->sound = "ButtonSound";
    SoundManager::Ins()->PlaySoundFX("Checkpoint");
    EXPECT_TRUE(silent.plays().empty());
    Frames(1);
    EXPECT_EQ(silent.playedClips(), (std::vector<std::string>{"Checkpoint", "ButtonSound"}));
    Frames(1);
    EXPECT_EQ(silent.plays().size(), 2u);
  }
  hc::Time::setTimeScale(1.0f);
}

TEST_F(SoundManagerTest, ASequenceStartedOnTheManagerFinishesWhenTheCallerGoesAway) {
  SoundManager* manager = SoundManager::Ins();
  hc::GameObject* caller = hc::GameObject::Create("Caller");
  // The sequence runs on the manager, so destroying the caller before the frame does not cut it
  // short.
  manager->StartSequence(manager->PlaySound("LevelUp"));
  engine.Destroy(caller);
  Frames(1);
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"LevelUp"});
}

TEST_F(SoundManagerTest, MasterVolumeCountsTwice) {
  struct Case {
    float master;
    float heard;
  };
  // Half volume is applied by the kit and again by the listener: 0.5 * 0.5 = 0.25. The ends 0 and
  // 1 are unchanged by squaring.
  for (const Case c : {Case{0.5f, 0.25f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.master);
    SoundManager* manager = SoundManager::Ins();
    manager->GlobalVolumeChanged(c.master);
    manager->PlaySoundFX("ButtonSound");
    Frames(1);
    EXPECT_FLOAT_EQ(silent.plays().back().volume, c.heard);
  }
  EXPECT_FLOAT_EQ(GlobalPrefs::GameVolume(), 1.0f)
      << "the volume operations do not write the preferences";
}

TEST_F(SoundManagerTest, MusicByNamePlaysPausesResumesAndStops) {
  SoundManager* manager = SoundManager::Ins();  // first run: music factor 0.7
  hc::AudioClip* clip = manager->audioPlayer->Find("GameMusic");
  manager->PlayMusic("GameMusic", 0.5f, true, true);
  auto item = SoundKit::GetMusicItem(clip);
  ASSERT_TRUE(item);
  // The requested 0.5 times the music factor 0.7 gives 0.35, with the master at 1.
  EXPECT_FLOAT_EQ(silent.plays().back().volume, 0.35f);
  EXPECT_TRUE(item.loop());
  EXPECT_TRUE(item.persist());

  manager->PauseMusic("GameMusic");
  EXPECT_TRUE(item.isPaused());
  manager->ResumeMusic("GameMusic");
  EXPECT_TRUE(item.isPlaying());
  manager->StopMusic("GameMusic");
  EXPECT_FALSE(SoundKit::GetMusicItem(clip));
  // Music that is not playing: nothing happens.
  manager->PauseMusic("GameMusic");
  manager->ResumeMusic("GameMusic");
  manager->StopMusic("GameMusic");
  EXPECT_TRUE(silent.active().empty());
}

TEST_F(SoundManagerTest, NamesTheRecordDoesNotHoldPlayNothing) {
  SoundManager* manager = SoundManager::Ins();
  // Started first so that the unknown names have something they could wrongly pause or stop.
  manager->PlayMusic("GameMusic", 1.0f, true, false);
  manager->PlaySoundFX("NoSuchSound");
  manager->PlayMusic("NoSuchMusic", 1.0f, true, false);
  manager->PauseMusic("NoSuchMusic");
  manager->StopMusic("NoSuchMusic");
  manager->PauseMusic("ButtonSound");  // held, but not playing as music
  Frames(1);
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"GameMusic"});
  ASSERT_EQ(silent.active().size(), 1u);
  EXPECT_FALSE(silent.active()[0].paused);
}

TEST_F(SoundManagerTest, WithoutTheRecordNothingPlays) {
  UseNoRecord();
  GlobalPrefs::setGameVolume(0.4f);
  SoundManager* manager = SoundManager::Ins();
  EXPECT_FALSE(manager->audioPlayer);
  hc::AudioClip* clip = hc::testing::MakeClip(1.0);
  manager->PlaySoundFX("ButtonSound");
  // A clip handed in directly needs no lookup by name, yet it is not played either when the record
  // is absent.
  manager->PlaySoundFX(clip);
  manager->PlayMusic("GameMusic", 1.0f, true, true);
  manager->PauseMusic("GameMusic");
  Frames(2);
  EXPECT_TRUE(silent.plays().empty());
  // The stored master volume reaches the listener even without a record.
  EXPECT_FLOAT_EQ(hc::AudioListener::volume(), 0.4f);
}

TEST_F(SoundManagerTest, AClipPlaysAsAnEffectAtOnce) {
  SoundManager* manager = SoundManager::Ins();
  manager->PlaySoundFX(hc::testing::MakeClip(1.0, "Given"));
  EXPECT_EQ(silent.playedClips(), std::vector<std::string>{"Given"});
  EXPECT_FALSE(silent.plays()[0].loop);
}

TEST_F(SoundManagerTest, ScenesCallItsOperationsAndReadItsFieldsByName) {
  const hc::TypeInfo* type = hc::Registry::Get().Find("SoundManager");
  ASSERT_NE(type, nullptr);
  SoundManager* manager = SoundManager::Ins();
  hc::CallOperation(*manager, "GlobalSoundVolumeChanged", 0.5f);
  hc::CallOperation(*manager, "PlaySoundFX", std::string("PopUp"));
  Frames(1);
  // The effect factor is applied once, unlike the master, so 0.5 is heard as 0.5.
  EXPECT_FLOAT_EQ(silent.plays().back().volume, 0.5f);
  EXPECT_TRUE(type->FindField("audioPlayer")->get(manager).contains("audio"));
}

}  // namespace
