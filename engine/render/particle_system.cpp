/*
 * Simulates an emitter frame by frame: Update passes the game's frame time to Simulate, which ages
 * particles, removes the dead, emits new ones and then settles whether the system has finished.
 * The emitting flag ends with the emission time, while the playing flag lasts until the particles
 * are gone, unless Stop clears both at once.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_world.h"

namespace hc {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318531f;
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() { RenderWorld::Add(this); }
void ParticleSystem::OnDisable() { RenderWorld::Remove(this); }

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = played_ = true;
  time_ = 0;
  pending_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Uniform() {
  // Seeded at the first draw, so a randomSeed set before then takes effect and a later change does
  // not.
  if (!seeded_) {
    generator_.seed(randomSeed);
    seeded_ = true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

void ParticleSystem::ShapeSample(Vec3& offset, Vec3& direction) {
  if (shape == ParticleShape::Ring) {
    float phi = Uniform() * kTwoPi;
    float lift = Uniform() * mathf::Clamp(coneAngle, 0.0f, 90.0f) * kDeg2Rad;
    Vec3 radial(std::cos(phi), 0, std::sin(phi));
    offset = radial * shapeRadius;
    direction = radial * std::cos(lift) + vec3::up * std::sin(lift);
    return;
  }
  // Uniform over the cone's cap: cos(theta) evenly between cos(angle) and 1.
  float cosMax = std::cos(mathf::Clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  // For a 60 degree cone cosMax is 0.5; a draw of 0.5 gives 0.75, about 41 degrees off the axis.
  float cosTheta = mathf::Lerp(cosMax, 1.0f, Uniform());
  float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = Uniform() * kTwoPi;
  offset = vec3::zero;
  direction = Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped, not postponed: Simulate has already taken them off
  // pending_.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec3 offset;
  Vec3 direction;
  ShapeSample(offset, direction);
  float speed = startSpeed * (1 - mathf::Clamp01(speedVariation) * Uniform());
  const Quat rotation = transform()->rotation();
  Particle p;
  p.position = transform()->position() + rotation * offset;
  p.velocity = rotation * direction * speed;
  p.color = startColor;
  p.size = startSize;
  p.lifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Age(Particle& p, float deltaTime) const {
  p.age += deltaTime;
  p.velocity += vec3::down * (kGravity * gravityModifier * deltaTime);
  p.position += p.velocity * deltaTime;
  // The lower limit avoids dividing by a zero lifetime.
  float t = mathf::Clamp01(p.age / std::max(p.lifetime, 1e-6f));
  p.size = startSize * mathf::Lerp(1.0f, endSizeFactor, t);
  if (colorOverLifetime) p.color = startColor + (endColor - startColor) * t;
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0) return;
  // Ageing comes before emission, so new particles stay at their start position until the next
  // step.
  for (Particle& p : particles_) Age(p, deltaTime);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    // A one-shot system emits only for the time it has left: at 4.95 of 5 seconds, a 0.1 second
    // step counts as 0.05.
    double emitTime =
        loop ? deltaTime : std::clamp(duration - time_, 0.0, static_cast<double>(deltaTime));
    time_ += deltaTime;
    pending_ += emissionRate * emitTime;
    // Frame times that add up to a whole particle in decimal fall just short of it in binary.
    auto count = static_cast<int>(std::floor(pending_ + 1e-4));
    // Carries the fraction over: 10 a second at 0.25 second steps emits 2, then 3.
    pending_ -= count;
    Emit(count);
    if (!loop && time_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  // Without played_, a system that has not started yet would look finished and destroy its object.
  if (destroyWhenDone && played_ && !playing_ && particles_.empty()) {
    played_ = false;
    Destroy(gameObject());
  }
}

}  // namespace hc
