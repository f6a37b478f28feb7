#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_world.h"

namespace hc {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() { RenderWorld::Add(this); }
void ParticleSystem::OnDisable() { RenderWorld::Remove(this); }

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  pending_ = 0;
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Uniform() {
  if (!seeded_) {
    generator_.seed(randomSeed);
    seeded_ = true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // Uniform over the cone's cap: cos(theta) evenly between cos(angle) and 1.
  float cosMax = std::cos(mathf::Clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  float cosTheta = mathf::Lerp(cosMax, 1.0f, Uniform());
  float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = Uniform() * 2 * 3.14159265f;
  Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  Particle p;
  p.position = transform()->position();
  p.velocity = transform()->rotation() * local * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.lifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0) return;
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.position += p.velocity * deltaTime;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    double emitTime =
        loop ? deltaTime : std::clamp(duration - time_, 0.0, static_cast<double>(deltaTime));
    time_ += deltaTime;
    pending_ += emissionRate * emitTime;
    // Frame times that add up to a whole particle in decimal fall just short of it in binary.
    auto count = static_cast<int>(std::floor(pending_ + 1e-4));
    pending_ -= count;
    Emit(count);
    if (!loop && time_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace hc
