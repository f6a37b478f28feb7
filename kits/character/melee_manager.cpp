/*
 * Times a melee strike: Begin starts the animation and a sequence that waits, applies the hit once
 * and then frees the attacker. Attack and Kick differ only in the animation and the Strike they
 * pass. The attacking_ flag spans the whole sequence, so a new strike is ignored until the last
 * one ends.
 */
#include "kits/character/melee_manager.h"

#include <algorithm>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "kits/character/hit_target.h"
#include "kits/character/item_manager.h"
#include "kits/character/ray_probe.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

void MeleeManager::Attack() { Begin(attackAnimation, {CurrentDamage(), attackDistance, hitHeight}); }

void MeleeManager::Kick() { Begin(kickAnimation, {kickDamage, kickDistance, kickHeight}); }

void MeleeManager::Begin(const std::string& animation, const Strike& strike) {
  if (attacking_ || !isActiveAndEnabled()) return;
  if (const ThirdPersonMotor* motor = GetComponent<ThirdPersonMotor>();
      motor && (motor->isDead() || motor->customAction))
    return;
  attacking_ = true;
  if (Animator* a = GetComponentInChildren<Animator>(); a && !animation.empty())
    a->CrossFadeInFixedTime(animation, 0.1f);
  StartSequence(StrikeRoutine(strike));
}

// Strike is taken by value because the sequence outlives the temporary that Begin was given.
Sequence MeleeManager::StrikeRoutine(Strike strike) {
  co_await Wait(hitTime);
  ApplyHit(strike);
  // With hitTime 0.3 and attackDuration 0.8 this waits 0.5; a hitTime beyond the duration waits 0.
  co_await Wait(std::max(attackDuration - hitTime, 0.0f));
  attacking_ = false;
}

// A gun, a consumable or an empty hand falls back to defaultDamage.
Damage MeleeManager::CurrentDamage() const {
  if (const ItemManager* inventory = GetComponent<ItemManager>())
    if (const Item* item = inventory->CurrentEquippedItem(); item && item->type == ItemType::Melee)
      return item->damage;
  return defaultDamage;
}

void MeleeManager::ApplyHit(const Strike& strike) {
  const Transform& self = *transform();
  const Vec3 centre = self.position() + self.forward() * strike.distance + vec3::up * strike.height;
  const Damage& damage = strike.damage;
  std::set<const HealthController*> hurt;
  bool hitAny = false;
  for (Collider* c : Physics::OverlapSphere(centre, attackRadius, layers::kAll,
                                            QueryTriggerInteraction::Ignore)) {
    if (BelongsTo(*c, self)) continue;
    // The tag is read from the collider's own object, not from the parent that holds the health.
    if (std::find(hitTags.begin(), hitTags.end(), c->tag()) == hitTags.end()) continue;
    HealthController* health = HealthHitBy(*c);
    // A body with several colliders in the sphere shares one HealthController, and the set lets it
    // be hurt only once.
    if (!health || !hurt.insert(health).second) continue;
    Damage d = damage;
    d.sender = transform();
    d.receiver = health->transform();
    d.hitPosition = c->transform()->position();
    health->TakeDamage(d);
    hitAny = true;
  }
  if (hitAny) onHit.Invoke();
}

// A flag left set by an interrupted strike would make Begin refuse every later one.
void MeleeManager::OnDisable() { attacking_ = false; }

}  // namespace hc::character
