/*
 * Checks the hero's landing shock and fire wave by running the headless world in short stretches
 * and looking at the results: objects found by name or type, health lost, and clips in the silent
 * audio backend's list. SetUp switches in that backend and builds the hero, then a test triggers a
 * power by calling the ability system or tapping its key. References to spawned effects turn false
 * once the effects are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/find_objects.h"
#include "engine/render/particle_system.h"
#include "game/abilities/fire_wave.h"
#include "game/abilities/player_ability_system.h"
#include "kits/character/health_controller.h"
#include "tests/game/abilities/ability_fixture.h"

namespace abilities_test {
namespace {

using hc::GameObject;
using hc::Vec3;
using hc::character::HealthController;

class AbilityEffectsTest : public AbilityTest {
 protected:
  void SetUp() override {
    audio = &hc::Audio::UseSilentBackend();
    Floor();
    hero = MakeHero({0, 0, 0});
    abilities = hero.object->GetComponent<PlayerAbilitySystem>();
    ASSERT_NE(abilities, nullptr);
    Seconds(0.3f);
  }
  // Something that can be hurt: a standing capsule-sized box with health.
  HealthController* Target(const std::string& name, const Vec3& feet, const std::string& tag = "Human") {
    GameObject* go = Box(name, feet + Vec3(0, 0.9f, 0), {0.6f, 1.8f, 0.6f}, tag);
    return go->AddComponent<HealthController>();
  }
  bool Played(const std::string& clip) const {
    const auto& plays = audio->plays();
    return std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clip; });
  }

  hc::SilentAudioBackend* audio = nullptr;
  Hero hero;
  PlayerAbilitySystem* abilities = nullptr;
};

TEST_F(AbilityEffectsTest, TheLandingEffectRingsOutFromHisFeetAndClearsItselfAway) {
  // Without this turn the hero's own rotation would be the identity too, and the rotation check
  // below could not tell the two apart.
  hero.object->transform()->setEulerAngles({0, 70, 0});
  abilities->LandingEffect();
  GameObject* shock = GameObject::Find("LandingShock");
  ASSERT_NE(shock, nullptr);
  EXPECT_EQ(shock->transform()->position(), hero.object->transform()->position());
  EXPECT_EQ(shock->transform()->rotation(), hc::QuatIdentity()) << "never turned with the hero";
  Frames(2);
  int particles = 0;
  for (auto* p : shock->GetComponentsInChildren<hc::ParticleSystem>()) particles += p->particleCount();
  EXPECT_GT(particles, 50) << "the shock ring and the dust burst at once";
  EXPECT_TRUE(Played("LandingThud"));
  hc::Ref<GameObject> effect(shock);
  Seconds(2);
  EXPECT_FALSE(effect) << "gone once its dust has settled";
}

TEST_F(AbilityEffectsTest, TheFireWaveKeyThrowsAWaveThatBurnsWhatItPassesOnce) {
  HealthController* ahead = Target("Ahead", {0, 0, 6});
  HealthController* far = Target("FarAhead", {0.5f, 0, 18});
  HealthController* aside = Target("Aside", {6, 0, 6});
  const float full = ahead->currentHealth();
  // The count is static and runs on across tests in one process, so only its growth is compared.
  const int burnt = FireWave::peopleBurnt;
  script.TapKey(hc::KeyCode::G);
  // The throw's clip releases the wave part-way through.
  hc::Ref<FireWave> wave;
  // Waits at most 60 frames, one second, and stops on the first frame with a wave, so its position
  // is read before it has gone far.
  for (int i = 0; i < 60 && !wave; ++i) {
    Frames(1);
    auto waves = hc::FindObjectsOfType<FireWave>();
    if (!waves.empty()) wave = waves[0];
  }
  ASSERT_TRUE(wave) << "the FireWave clip's event threw a wave";
  EXPECT_TRUE(Played("FireWave"));
  EXPECT_NEAR(wave->transform()->position().z, 1.2f, 0.5f) << "from the spawn point before him";
  // Long enough for the wave to cover its range, yet short of its removal, as its members are
  // still read below.
  Seconds(2.5f);
  EXPECT_FLOAT_EQ(ahead->currentHealth(), full - wave->damage.damageValue);
  EXPECT_FLOAT_EQ(far->currentHealth(), full - wave->damage.damageValue);
  EXPECT_FLOAT_EQ(aside->currentHealth(), full) << "outside the wave's path";
  // This also relies on the hero starting with the same health as a target, since full was read
  // from Ahead.
  EXPECT_FLOAT_EQ(hero.cc->currentHealth(), full) << "the thrower is spared";
  EXPECT_EQ(wave->hitCount(), 2);
  EXPECT_EQ(FireWave::peopleBurnt, burnt + 2);
  EXPECT_FLOAT_EQ(wave->travelled(), wave->range);
  Seconds(1);
  EXPECT_FALSE(wave) << "gone once its last flames died";
}

TEST_F(AbilityEffectsTest, WithoutASpawnPointTheFireWaveIsSkipped) {
  abilities->Attack1.spawnPos = nullptr;
  // Called directly, so that neither the key nor the clip's timing can be the reason no wave
  // appears.
  abilities->FireWaveAtk();
  Frames(1);
  EXPECT_TRUE(hc::FindObjectsOfType<FireWave>().empty());
}

}  // namespace
}  // namespace abilities_test
