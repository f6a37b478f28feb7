#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

// The hero's laser. Each shot fires along the main camera's view through the screen centre: a
// beam (a copy of the `laserPrefab` template) runs from `laserSpawnPoint` to what the view hits,
// or to `laserRange` metres ahead, for `laserDuration` seconds; the hit effect plays at its end,
// the hero turns to the camera's heading, and a hit person, enemy or vehicle with the kit's
// health takes the kit's default hit. ShootLaser may be called every frame while a button is
// held: a shot under way makes it do nothing.
class LaserAttack final : public hc::Component {
 public:
  // Configured. The beam template should carry a LineRenderer to be seen.
  std::string laserPrefab;
  float laserDuration = 0.1f;  // seconds
  float laserRange = 100;      // metres
  hc::Ref<hc::Transform> laserSpawnPoint;
  hc::Ref<hc::ParticleSystem> HitParticle;
  // Played with the hit effect, when set.
  hc::Ref<hc::AudioSource> hitSound;

  void ShootLaser();
  bool isShooting() const { return isShooting_; }
  // Shots fired since the start, for the HUD and automation.
  int shotsFired() const { return shotsFired_; }

  void Start() override;
  void OnDisable() override;

 private:
  hc::Sequence Shot(hc::Vec3 end);
  void DamageWhatWasHit(hc::Collider& collider) const;
  void EndShot();

  hc::Ref<hc::Camera> mainCamera;
  hc::Ref<hc::GameObject> beam_;
  bool isShooting_ = false;
  int shotsFired_ = 0;
};
