/*
 * Moves the wave first and burns second, so each overlap test is made where the wave now stands.
 * The set of health components already hit lasts the whole run, and the final step ends in Die.
 */
#include "game/abilities/fire_wave.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "kits/character/health_controller.h"

namespace {
constexpr const char* kPeopleTag = "Human";
}  // namespace

int FireWave::peopleBurnt = 0;

void FireWave::Update() {
  if (done_) return;
  hc::Transform* self = transform();
  hc::Vec3 forward = self->forward();
  forward.y = 0;
  forward = hc::Normalized(forward);
  // Cut to what is left of the range: at speed 10, range 20 and 19.9 travelled, a 0.02 s frame
  // moves 0.1, not 0.2.
  const float step = std::min(speed * hc::Time::deltaTime(), range - travelled_);
  self->setPosition(self->position() + forward * step);
  travelled_ += step;
  Burn();
  if (travelled_ >= range) Die();
}

void FireWave::Burn() {
  const hc::Vec3 centre = transform()->position();
  for (hc::Collider* c : hc::Physics::OverlapSphere(centre, radius)) {
    auto* health = c->GetComponentInParent<hc::character::HealthController>();
    if (!health || health->isDead()) continue;
    hc::GameObject* target = health->gameObject();
    if (!ignoreTag.empty() && target->tag() == ignoreTag) continue;
    // Several colliders of one character lead to the same health component, so only the first
    // insertion does damage.
    if (!hit_.insert(health).second) continue;
    hc::character::Damage hitBy = damage;
    hitBy.sender = transform();
    hitBy.receiver = target->transform();
    hitBy.hitPosition = centre;
    health->TakeDamage(hitBy);
    if (target->tag() == kPeopleTag) ++peopleBurnt;
  }
}

void FireWave::Die() {
  // The object outlives its run by lastFlame seconds; this flag keeps Update from moving it or
  // burning meanwhile.
  done_ = true;
  float lastFlame = 0;
  for (hc::ParticleSystem* p : GetComponentsInChildren<hc::ParticleSystem>()) {
    p->Stop();
    lastFlame = std::max(lastFlame, p->startLifetime);
  }
  hc::Destroy(gameObject(), lastFlame);
}
