#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace hc {

// Where particles start and which way they fly.
enum class ParticleShape {
  // From the object's position, within `coneAngle` degrees of its forward axis.
  Cone,
  // From a circle of `shapeRadius` around the object's up axis, outward in its horizontal plane,
  // lifted by up to `coneAngle` degrees (a shock ring, a ring of dust).
  Ring,
};

constexpr auto MembersOf(ParticleShape) {
  return std::to_array<EnumMember<ParticleShape>>({
      {ParticleShape::Cone, "Cone"},
      {ParticleShape::Ring, "Ring"},
  });
}

// One live particle, in world space.
struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Vec4 color{1, 1, 1, 1};
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

// A simple emitter of camera-facing particles, simulated on game time in Update. While playing it
// emits `emissionRate` particles a second (and `burstCount` at once when it starts) by its
// `shape`; each flies at up to `startSpeed` (less by up to `speedVariation` of it), falls by
// `gravityModifier` times the world's 9.81 m/s², grows to `endSizeFactor` times its start size
// and, with `colorOverLifetime`, turns from `startColor` to `endColor`, and dies after
// `startLifetime` seconds. A looping system plays until stopped; another one emits for
// `duration` seconds and counts as playing until its last particle has died, and with
// `destroyWhenDone` then removes its object (a one-shot effect cleans itself up). Each system
// draws from its own generator, so effects never disturb the game's random sequence.
class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float emissionRate = 10;
  float startSpeed = 5;
  float startSize = 1;
  Vec4 startColor{1, 1, 1, 1};
  float startLifetime = 5;
  float coneAngle = 25;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0;
  int burstCount = 0;
  // 0..1: each particle's speed is startSpeed times a random factor from 1 - this to 1.
  float speedVariation = 0;
  // Multiplies the world's gravity; negative values rise (flames, smoke).
  float gravityModifier = 0;
  float endSizeFactor = 1;
  bool colorOverLifetime = false;
  Vec4 endColor{1, 1, 1, 0};
  bool destroyWhenDone = false;
  int maxParticles = 1000;
  std::uint32_t randomSeed = 1;
  // Drawn with (colour and texture); none draws soft round dots.
  MaterialPtr material;

  // Starts emitting from time 0 with its burst; a system that is playing goes on unchanged.
  void Play();
  // Stops emitting; live particles fly on until they die.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Advances emission and every particle by `deltaTime` seconds.
  void Simulate(float deltaTime);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Seconds since Play.
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitOne();
  // Start offset and unit direction in the object's space.
  void ShapeSample(Vec3& offset, Vec3& direction);
  void Age(Particle& p, float deltaTime) const;
  float Uniform();

  std::vector<Particle> particles_;
  std::minstd_rand generator_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  bool played_ = false;
  double time_ = 0;
  double pending_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace hc
