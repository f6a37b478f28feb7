/*
 * Checks a particle system by stepping the engine in frames of 0.1 s and comparing its particles
 * with sums worked out by hand. The systems come from NewSystem and either start by themselves or
 * wait for Play or Emit. The tests on timing count frames, while those on spread and shape read
 * the particles straight after Emit, with no frame in between.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

class ParticleSystemTest : public ::testing::Test, protected testing::RenderFixture {
 protected:
  // The object is inactive while the component is added and set up, so playOnAwake and the numbers
  // are in place when SetActive(true) wakes it. At 10 particles a second living 2 s each, a
  // running system levels off at 20.
  ParticleSystem* NewSystem(bool playOnAwake = true) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->emissionRate = 10;
    p->startLifetime = 2;
    p->startSpeed = 4;
    go->SetActive(true);
    return p;
  }
  // Frames of 0.1 s real time.
  void Tenths(int n) { Frames(n, 0.1f); }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* p = NewSystem();
  EXPECT_TRUE(p->isPlaying()) << "plays on awake";
  Tenths(10);
  EXPECT_EQ(p->particleCount(), 10);
  EXPECT_NEAR(p->time(), 1.0f, 1e-4);
  Tenths(20);
  // After 3 s the first second's particles are gone: two seconds' worth remain.
  EXPECT_EQ(p->particleCount(), 20);
  for (const Particle& q : p->particles()) {
    EXPECT_LT(q.age, q.lifetime);
    // Straight flight at the start speed from the emitter.
    EXPECT_NEAR(glm::length(q.position), q.age * 4, 1e-3);
  }
}

TEST_F(ParticleSystemTest, RunsOnGameTime) {
  ParticleSystem* p = NewSystem();
  Tenths(5);
  ASSERT_EQ(p->particleCount(), 5);
  // A copy, to compare with the list after more frames have run.
  std::vector<Particle> before = p->particles();
  Time::setTimeScale(0);
  Tenths(10);
  EXPECT_EQ(p->particleCount(), 5);
  EXPECT_EQ(p->particles()[0].position, before[0].position);
  // At half speed ten frames make 0.5 s of game time, so five particles join the five already
  // there.
  Time::setTimeScale(0.5f);
  Tenths(10);
  EXPECT_EQ(p->particleCount(), 10);
  // The scale is set through a static call and not on this fixture, so it is put back for whatever
  // runs next.
  Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesFlyOn) {
  ParticleSystem* p = NewSystem();
  Tenths(10);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  Tenths(10);
  EXPECT_EQ(p->particleCount(), 10) << "none added, none dead yet";
  // The last particle was born by 1 s and lives 2 s; this brings the clock to 3.1 s, one frame
  // past its end.
  Tenths(11);
  EXPECT_EQ(p->particleCount(), 0);
  p->Play();
  EXPECT_NEAR(p->time(), 0, 1e-6) << "playing again starts over";
}

TEST_F(ParticleSystemTest, AOneShotSystemPlaysUntilItsLastParticleDies) {
  ParticleSystem* p = NewSystem(false);
  p->loop = false;
  p->duration = 0.5f;
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  Tenths(10);
  EXPECT_EQ(p->particleCount(), 5) << "emits for its duration only";
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
  // Emission ended at 0.5 s, so the last particle is gone by 2.5 s; the clock now stands at 2.6 s.
  Tenths(16);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, EmissionIsRepeatableAndCapped) {
  ParticleSystem* a = NewSystem(false);
  ParticleSystem* b = NewSystem(false);
  // Turning by -90 degrees about x points the emitter's forward axis up, so the angle to vec3::up
  // below is the angle from the cone's axis.
  a->transform()->setEulerAngles({-90, 0, 0});  // emitting upwards
  b->transform()->setEulerAngles({-90, 0, 0});
  a->Emit(20);
  b->Emit(20);
  for (int i = 0; i < 20; ++i) {
    Vec3 v = a->particles()[static_cast<std::size_t>(i)].velocity;
    EXPECT_EQ(v, b->particles()[static_cast<std::size_t>(i)].velocity) << "same seed, same spray";
    EXPECT_LE(Angle(v, vec3::up), a->coneAngle + 1e-3f);
  }
  // 20 live particles and 10 more would make 30; the cap cuts that to 25.
  a->maxParticles = 25;
  a->Emit(10);
  EXPECT_EQ(a->particleCount(), 25);
}

TEST_F(ParticleSystemTest, ARingStartsOnItsCircleAndFliesOutwardWithinItsLift) {
  ParticleSystem* p = NewSystem(false);
  p->transform()->setPosition({10, 2, 0});
  p->shape = ParticleShape::Ring;
  p->shapeRadius = 1.5f;
  p->coneAngle = 20;
  p->Emit(40);
  for (const Particle& q : p->particles()) {
    Vec3 offset = q.position - Vec3(10, 2, 0);
    EXPECT_NEAR(offset.y, 0, 1e-4);
    EXPECT_NEAR(glm::length(offset), 1.5f, 1e-4);
    // The horizontal part of the velocity: its angle to the offset shows the heading, and its
    // angle to the full velocity shows the lift, from 0 to coneAngle.
    Vec3 flat(q.velocity.x, 0, q.velocity.z);
    EXPECT_LT(Angle(flat, offset), 0.1f) << "outward from the centre";
    EXPECT_GE(q.velocity.y, -1e-4f);
    EXPECT_LE(Angle(flat, q.velocity), 20 + 1e-3f);
  }
}

TEST_F(ParticleSystemTest, ABurstFallsGrowsAndFadesOverItsLifetime) {
  ParticleSystem* p = NewSystem(false);
  // With no steady emission and no start speed, the count comes from the burst alone and the
  // velocity from gravity alone.
  p->emissionRate = 0;
  p->startSpeed = 0;
  p->burstCount = 12;
  p->gravityModifier = 1;
  p->startSize = 1;
  p->endSizeFactor = 3;
  p->startColor = {1, 0.8f, 0.2f, 1};
  p->colorOverLifetime = true;
  p->endColor = {1, 0, 0, 0};
  p->Play();
  EXPECT_EQ(p->particleCount(), 12) << "the burst comes at once";
  Tenths(10);  // half of the 2 s lifetime
  const Particle& q = p->particles()[0];
  // After 1 s gravity has added 9.81 downwards. Halfway through life the size is midway from 1 to
  // 3, green midway from 0.8 to 0, and alpha midway from 1 to 0.
  EXPECT_NEAR(q.velocity.y, -9.81f, 1e-3);
  EXPECT_NEAR(q.size, 2, 1e-3);
  EXPECT_NEAR(q.color.y, 0.4f, 1e-3);
  EXPECT_NEAR(q.color.w, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, AOneShotEffectRemovesItsObjectWhenItsLastParticleDies) {
  ParticleSystem* idle = NewSystem(false);
  idle->destroyWhenDone = true;
  idle->loop = false;
  ParticleSystem* p = NewSystem(false);
  p->destroyWhenDone = true;
  p->loop = false;
  p->duration = 0.2f;
  p->Play();
  Ref<GameObject> effect(p->gameObject());
  Ref<GameObject> waiting(idle->gameObject());
  // Emission lasts 0.2 s, so the last particle dies at about 2.2 s: it still lives at 2.1 s and is
  // gone at 2.3 s.
  Tenths(21);
  EXPECT_TRUE(effect) << "its particles still live";
  Tenths(2);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(waiting) << "a system that never played is kept";
}

}  // namespace
}  // namespace hc
