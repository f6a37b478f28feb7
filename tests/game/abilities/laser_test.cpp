/*
 * Exercises three kinds of laser: a hero's shot that deals damage and shows a beam for a moment, a
 * standing beam laid out point by point, and an aimed line that follows a cursor. The tests build
 * their scenes in code, run whole frames and read line points, particle state and health. A shot
 * hurts its target inside the call itself, while its beam and sparks are looked at a frame later.
 * The button test adds the input path, where a held key triggers the shot through a binding and
 * keeps a looping sound alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "abilities_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/abilities/laser.h"
#include "game/abilities/laser_attack.h"
#include "game/abilities/laser_beam.h"
#include "game/util/button_pressent_event.h"

namespace abilities_testing {
namespace {

using hc::GameObject;
using hc::Vec3;

// Compares by distance with a tolerance of a thousandth of a unit, because the positions come out
// of float arithmetic and rarely match exactly.
MATCHER_P(Near, expected, "") { return hc::Distance(arg, expected) < 1e-3f; }

class LaserTest : public AbilitiesTest {
 protected:
  static constexpr float kEyeHeight = 1.6f;

  // The hero at the origin facing +z, his eyes a little ahead of the camera's line, with the
  // game's beam template and a spark effect of his own.
  LaserAttack* Hero() {
    // The beam starts at the eyes, at z 0.1, while the aim is taken from the camera behind them.
    // The sparks do not play on awake, so any emission a test sees was started by a shot.
    GameObject* hero = GameObject::Create("Hero");
    GameObject* eyes = GameObject::Create("Eyes");
    eyes->transform()->SetParent(hero->transform(), false);
    eyes->transform()->setLocalPosition({0, kEyeHeight, 0.1f});
    GameObject* sparkObject = GameObject::Create("Sparks");
    sparkObject->transform()->SetParent(hero->transform(), false);
    sparks = Add<hc::ParticleSystem>(sparkObject, [](hc::ParticleSystem& p) { p.playOnAwake = false; });
    return Add<LaserAttack>(hero, [&](LaserAttack& l) {
      l.laserPrefab = "LaserBolt";
      l.laserSpawnPoint = eyes->transform();
      l.HitParticle = sparks;
    });
  }
  // Finds the beam by object name. With no beam in the scene the result is empty, so a caller's
  // check on size or elements fails instead of reading through a null pointer.
  static std::vector<Vec3> BeamPoints() {
    GameObject* beam = GameObject::Find("LaserBolt");
    if (!beam) return {};
    return beam->GetComponent<hc::LineRenderer>()->positions();
  }

  // Removes one case's objects before the next.
  void ClearAway(std::initializer_list<GameObject*> objects) {
    // The extra frame lets the destruction finish, so that the next case does not find this one's
    // objects by name or hit them with its ray.
    for (GameObject* go : objects) hc::Destroy(go);
    Frames(1);
  }

  hc::ParticleSystem* sparks = nullptr;
};

TEST_F(LaserTest, AShotDrawsItsBeamToTheHitForItsDurationAndHurtsOnlyTaggedHealth) {
  struct Case {
    const char* tag;
    float healthAfter;
  };
  // Health starts at 100, so 85 means a single hit of 15. The two tags that take no damage still
  // stop the beam, since the hit point below is the same for all five cases.
  for (const Case& c : {Case{"Enemy", 85}, Case{"Human", 85}, Case{"Vehicle", 85}, Case{"Untagged", 100},
                        Case{"Player", 100}}) {
    SCOPED_TRACE(c.tag);
    hc::Camera* camera = MainCamera({0, kEyeHeight, -3});
    hc::character::HealthController* target = Target(c.tag, {0, kEyeHeight, 20});
    LaserAttack* laser = Hero();
    Frames(2);
    laser->ShootLaser();
    EXPECT_EQ(target->currentHealth(), c.healthAfter) << "damage is dealt at once";
    Frames(1);
    // The target is centred at z 20 and its near face lies one metre before that, at 19.
    const Vec3 hit{0, kEyeHeight, 19};
    EXPECT_THAT(BeamPoints(), ::testing::ElementsAre(Near(Vec3(0, kEyeHeight, 0.1f)), Near(hit)));
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_THAT(sparks->transform()->position(), Near(hit));
    EXPECT_TRUE(laser->isShooting());
    Frames(6);  // 0.1 s after the shot
    EXPECT_EQ(GameObject::Find("LaserBolt"), nullptr);
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(laser->isShooting());
    ClearAway({camera->gameObject(), target->gameObject(), laser->gameObject()});
  }
}

TEST_F(LaserTest, AShotAtNothingEndsItsRangeAlongTheViewAndTurnsTheHeroToTheHeading) {
  hc::Camera* camera = MainCamera({0, kEyeHeight, -3}, 30, 20);
  LaserAttack* laser = Hero();
  Frames(2);
  laser->ShootLaser();
  Frames(1);
  // The range of 100 counts from the camera, not from the eyes, so the far end of the beam lies on
  // the camera's line of view.
  const Vec3 end = camera->transform()->position() + camera->transform()->forward() * 100.0f;
  std::vector<Vec3> points = BeamPoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_THAT(points[1], Near(end));
  EXPECT_THAT(sparks->transform()->position(), Near(end));
  // The heading only: upright, facing the camera's yaw.
  EXPECT_THAT(laser->transform()->forward(), Near(hc::Euler(0, 30, 0) * hc::vec3::forward));
}

TEST_F(LaserTest, ATaggedTargetWithoutHealthOrAPrefabWithoutLineStillShowsTheSparks) {
  MainCamera({0, kEyeHeight, -3});
  Box("Enemy", {0, kEyeHeight, 10}, {2, 2, 2}, "Enemy");
  LaserAttack* laser = Hero();
  laser->laserPrefab = "Label";  // a template without a line renderer
  Frames(2);
  laser->ShootLaser();
  Frames(1);
  EXPECT_TRUE(sparks->isEmitting());
  // The box is 2 deep and centred at z 10, so its near face is at 10 - 1 = 9.
  EXPECT_THAT(sparks->transform()->position(), Near(Vec3(0, kEyeHeight, 9)));
  Frames(7);
  EXPECT_FALSE(laser->isShooting());
}

TEST_F(LaserTest, DisablingTheHeroMidShotRemovesTheBeamAndFreesTheLaser) {
  MainCamera({0, kEyeHeight, -3});
  LaserAttack* laser = Hero();
  Frames(2);
  laser->ShootLaser();
  Frames(1);
  ASSERT_NE(GameObject::Find("LaserBolt"), nullptr);
  laser->gameObject()->SetActive(false);
  // Only two frames, about 0.03 s, have passed since the shot. The beam would normally last 0.1 s,
  // so its absence here is due to the deactivation and not to the timer.
  Frames(1);
  EXPECT_EQ(GameObject::Find("LaserBolt"), nullptr);
  EXPECT_FALSE(laser->isShooting());
  laser->gameObject()->SetActive(true);
  // A shot is accepted right after reactivation, which shows that no busy state is left over from
  // the interrupted one.
  laser->ShootLaser();
  EXPECT_TRUE(laser->isShooting());
}

TEST_F(LaserTest, HoldingTheFireButtonShootsOncePerBeamDurationWithTheHumPlaying) {
  hc::SilentAudioBackend& audio = hc::Audio::UseSilentBackend();
  MainCamera({0, kEyeHeight, -3});
  hc::character::HealthController* enemy = Target("Enemy", {0, kEyeHeight, 20});
  // Even a shot in each of the 60 frames would take only 60 * 15 = 900, so the enemy outlives the
  // test and the final sum stays exact.
  enemy->maxHealth = 1000;
  enemy->ResetHealth();
  LaserAttack* laser = Hero();
  GameObject* button = GameObject::Create("LaserButton");
  auto* hum = Add<hc::AudioSource>(button, [](hc::AudioSource& a) {
    a.clip = hc::ClipLibrary::Find("sounds/LaserHum.wav");
    a.loop = true;
    a.playOnAwake = false;
  });
  int offs = 0;
  auto* fire = Add<ButtonPressentEvent>(button, [&](ButtonPressentEvent& b) {
    b.holdInput.keyboard = "R";
    b.holdAltInput.keyboard = "Mouse1";
    b.LaserSound = hum;
    // The shot is bound by component and method name, so renaming ShootLaser means changing this
    // string too.
    b.AttackOn.AddBinding({laser->gameObject(), "LaserAttack", "ShootLaser", {}});
    b.AttackOff.AddListener([&] { ++offs; });
  });
  Frames(3);
  EXPECT_EQ(offs, 3) << "raised every idle frame, not only on release";
  EXPECT_FALSE(hum->isPlaying());

  script.HoldKey(hc::KeyCode::R, 1.0f);
  std::vector<int> shotFrames;
  for (int frame = 0; frame < 60; ++frame) {
    // Comparing the counter before and after each frame gives the frame in which a shot was fired,
    // from which the gaps are worked out below.
    const int before = laser->shotsFired();
    Frames(1);
    if (laser->shotsFired() != before) shotFrames.push_back(frame);
    EXPECT_TRUE(fire->buttonPressed);
  }
  // Still the three from the idle frames, so nothing is raised on this event while the key is
  // held.
  EXPECT_EQ(offs, 3);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_EQ(audio.playedClips(), std::vector<std::string>{"LaserHum"}) << "started once";
  // A gap is at most 0.1 s plus a frame, or seven frames at 60 per second, and 60 frames have room
  // for at least eight such shots.
  ASSERT_GE(shotFrames.size(), 8u);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) {
    const float gap = static_cast<float>(shotFrames[i] - shotFrames[i - 1]) * kFrame;
    // The laser can only be freed on a frame, so a gap may overrun the duration by up to one frame
    // but never fall short of it.
    EXPECT_GE(gap, laser->laserDuration - 1e-4f);
    EXPECT_LE(gap, laser->laserDuration + kFrame + 1e-4f);
  }
  EXPECT_EQ(enemy->currentHealth(), 1000.0f - 15.0f * static_cast<float>(shotFrames.size()));

  Frames(2);
  EXPECT_FALSE(fire->buttonPressed);
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_FALSE(fire->IsSound);

  // The right mouse button holds it as well.
  script.MouseButton(1, 0.5f, 0.5f, 0.2f);
  Frames(2);
  EXPECT_TRUE(fire->buttonPressed);
}

TEST_F(LaserTest, ABeamIsAPointAMetrePastEachWholeMetreToTheFirstSolidHit) {
  struct Case {
    float wallDistance;
    int points;
  };
  // The counts fit the distance rounded to a whole metre, with halves going to the even number,
  // plus two. So 10.5 gives 10 + 2 = 12, 11.5 gives 12 + 2 = 14, and 7.2 gives 7 + 2 = 9.
  for (const Case& c : {Case{10.5f, 12}, Case{11.5f, 14}, Case{7.2f, 9}}) {
    SCOPED_TRACE(c.wallDistance);
    // The trigger stands in the way at z 3 and must not shorten the beam, which only a solid
    // collider ends.
    GameObject* trigger = Box("Trigger", {0, 1, 3}, {2, 2, 1});
    trigger->GetComponent<hc::BoxCollider>()->isTrigger = true;
    // The wall is 1 thick, so moving its centre half a metre back puts the near face exactly at
    // wallDistance.
    Box("Wall", {0, 1, c.wallDistance + 0.5f}, {4, 4, 1});
    GameObject* emitter = GameObject::Create("Emitter");
    emitter->transform()->setPosition({0, 1, 0});
    emitter->AddComponent<hc::LineRenderer>();
    GameObject* end = GameObject::Create("End");
    end->transform()->SetParent(emitter->transform(), false);
    auto* effect = Add<hc::ParticleSystem>(end, [](hc::ParticleSystem& p) { p.playOnAwake = false; });
    auto* beam = Add<LaserBeam>(emitter, [](LaserBeam& b) { b.noise = 0.2f; });
    Frames(2);
    EXPECT_EQ(beam->length(), c.points);
    const auto& points = emitter->GetComponent<hc::LineRenderer>()->positions();
    ASSERT_EQ(static_cast<int>(points.size()), c.points);
    EXPECT_THAT(points[0], Near(Vec3(0, 1, 0))) << "the first point does not jitter";
    // Point i sits i metres along the beam and may stray by up to the noise of 0.2 on an axis.
    // Index 0 is left out because it has to stay on the emitter.
    for (int i = 1; i < c.points; ++i) {
      EXPECT_NEAR(points[static_cast<std::size_t>(i)].z, static_cast<float>(i), 0.2f + 1e-4f);
      EXPECT_NEAR(points[static_cast<std::size_t>(i)].x, 0, 0.2f + 1e-4f);
    }
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_THAT(end->transform()->position(), Near(Vec3(0, 1, c.wallDistance)));
    ClearAway({trigger, GameObject::Find("Wall"), emitter});
  }
}

TEST_F(LaserTest, ABeamThatHitsNothingRunsItsFullLengthWithTheEndEffectStopped) {
  GameObject* emitter = GameObject::Create("Emitter");
  emitter->AddComponent<hc::LineRenderer>();
  auto* effect = emitter->AddComponent<hc::ParticleSystem>();
  auto* beam = Add<LaserBeam>(emitter, [](LaserBeam& b) { b.maxLength = 30.7f; });
  Frames(2);
  // Without a hit the length is cut down to whole metres, 30.7 to 30. Rounding would give 31, and
  // the two extra points of a hit are not added.
  EXPECT_EQ(beam->length(), 30);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(emitter->GetComponent<hc::LineRenderer>()->startWidth, 1.0f);
}

TEST_F(LaserTest, AnAimedLaserFollowsTheCursorOnlyOnceItsFireRateHasPassed) {
  hc::Camera* camera = MainCamera({0, 1, -5});
  Box("Wall", {0, 1, 10.5f}, {40, 40, 1});
  GameObject* cursor = GameObject::Create("Cursor");
  // The cursor's transform holds screen coordinates rather than a place in the world, so the
  // viewport centre is converted before it is assigned.
  const hc::Vec3 screenCentre = camera->ViewportToScreenPoint({0.5f, 0.5f, 0});
  cursor->transform()->setPosition(screenCentre);
  GameObject* emitter = GameObject::Create("Emitter");
  auto* line = emitter->AddComponent<hc::LineRenderer>();
  // A recognisable end point: as long as it reads back unchanged, the laser has not yet aimed the
  // line.
  line->SetPosition(1, {0, 0, 3});
  auto* laser = Add<Laser>(emitter, [&](Laser& l) {
    l.LineRenderer = line;
    l.cursor = cursor->transform();
    l.camera = camera->transform();
  });
  Frames(11);  // 0.18 s: not yet past the 0.2 s rate
  EXPECT_THAT(line->GetPosition(1), Near(Vec3(0, 0, 3)));
  EXPECT_EQ(line->startWidth, 0.1f);
  EXPECT_EQ(line->endWidth, 0.3f);
  // Thirteen frames make about 0.217 s, clearly past the rate. Twelve would land on 0.2 itself,
  // where float rounding decides the outcome.
  Frames(2);
  EXPECT_GT(laser->fireTimer(), laser->fireRate);
  // The wall's near face is at 10.5 - 0.5 = 10, and the line from the camera through the screen
  // centre meets it at height 1.
  EXPECT_THAT(line->GetPosition(1), Near(Vec3(0, 1, 10)));
  cursor->transform()->setPosition(camera->WorldToScreenPoint({2, 3, 10}));
  // One frame is enough now: once the rate has passed, the line follows the cursor without waiting
  // for it again.
  Frames(1);
  EXPECT_THAT(line->GetPosition(1), Near(Vec3(2, 3, 10)));
}

}  // namespace
}  // namespace abilities_testing
