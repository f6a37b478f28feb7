#include "game/abilities/laser_attack.h"

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/instantiate.h"
#include "kits/character/damage.h"
#include "kits/character/health_controller.h"

namespace {
// What a laser hurts; anything else only takes the beam and the sparks.
constexpr std::array<const char*, 3> kDamagedTags = {"Human", "Enemy", "Vehicle"};
}  // namespace

void LaserAttack::Start() {
  mainCamera = hc::Camera::main();
  isShooting_ = false;
}

void LaserAttack::ShootLaser() {
  if (isShooting_) return;
  if (!mainCamera) mainCamera = hc::Camera::main();
  const hc::Camera* camera = mainCamera.get();
  if (!camera) return;
  isShooting_ = true;
  ++shotsFired_;
  const hc::Vec3 origin = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
  const hc::Vec3 direction = camera->transform()->forward();
  // The hero's own body is never in the way of his eyes' beam.
  hc::RaycastHit hit;
  const bool hitSomething =
      hc::Physics::RaycastPast(*transform(), origin, direction, hit, laserRange);
  const hc::Vec3 end = hitSomething ? hit.point : origin + direction * laserRange;
  StartSequence(Shot(end));
  if (hitSomething) {
    if (hc::Collider* collider = hit.collider.get()) DamageWhatWasHit(*collider);
  }
}

void LaserAttack::DamageWhatWasHit(hc::Collider& collider) const {
  for (const char* tag : kDamagedTags) {
    if (!collider.CompareTag(tag)) continue;
    if (auto* health = collider.GetComponent<hc::character::HealthController>())
      health->TakeDamage(hc::character::Damage{});
    return;
  }
}

hc::Sequence LaserAttack::Shot(hc::Vec3 end) {
  const hc::Transform* spawn = laserSpawnPoint.get();
  const hc::Vec3 start = spawn ? spawn->position() : transform()->position();
  hc::GameObject* copy =
      laserPrefab.empty() ? nullptr : hc::InstantiateTemplate(laserPrefab, start, hc::QuatIdentity());
  beam_ = copy;
  // A beam may be drawn in layers (a glow around a core): every line of the copy spans it.
  const std::vector<hc::LineRenderer*> lines =
      copy ? copy->GetComponentsInChildren<hc::LineRenderer>() : std::vector<hc::LineRenderer*>{};
  if (const hc::Camera* camera = mainCamera.get()) {
    // The heading only: the hero stays upright whatever the camera's pitch.
    const hc::Quat view = camera->transform()->rotation();
    transform()->setRotation(glm::normalize(hc::Quat(view.w, 0, view.y, 0)));
  }
  if (hc::ParticleSystem* sparks = HitParticle.get()) {
    // Sprayed back along the beam, towards the one who fired it.
    sparks->transform()->SetPositionAndRotation(end, hc::LookRotation(start - end));
    sparks->Play();
  }
  if (hc::AudioSource* sound = hitSound.get()) sound->Play();
  for (hc::LineRenderer* line : lines) {
    line->setPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
  }
  co_await hc::Wait(laserDuration);
  EndShot();
}

void LaserAttack::EndShot() {
  if (hc::GameObject* copy = beam_.get()) hc::Destroy(copy);
  beam_ = nullptr;
  if (hc::ParticleSystem* sparks = HitParticle.get()) sparks->Stop();
  isShooting_ = false;
}

// A shot cut short (the hero put away or destroyed) must not leave its beam hanging or the
// laser locked.
void LaserAttack::OnDisable() {
  if (isShooting_) EndShot();
}
