/*
 * Ends a shot at its first hit, by two routes into Impact: the sweep in FixedUpdate and the
 * physics contact in OnCollisionEnter. Whichever comes first sets spent_, and the other then
 * returns at once, so one bolt hurts at most once. Start must record the position before the first
 * sweep, or that sweep would begin at the origin.
 */
#include "game/enemies/energy_bolt.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/instantiate.h"
#include "kits/character/hit_target.h"

void EnergyBolt::Start() { lastPosition_ = transform()->position(); }

void EnergyBolt::FixedUpdate() {
  if (spent_) return;
  const hc::Vec3 now = transform()->position();
  const hc::Vec3 flown = now - lastPosition_;
  const float distance = hc::Magnitude(flown);
  // A bolt that has not moved has no direction to sweep, so it keeps its last position.
  if (distance > 0) {
    hc::RaycastHit hit;
    if (hc::Physics::SphereCast(lastPosition_, radius, flown, hit, distance, hc::layers::kDefaultRaycast,
                                hc::QueryTriggerInteraction::Ignore) &&
        hit.collider && hit.collider->gameObject() != gameObject()) {
      Impact(*hit.collider, hit.point, hit.normal);
      return;
    }
  }
  lastPosition_ = now;
}

void EnergyBolt::OnCollisionEnter(const hc::Collision& collision) {
  if (spent_ || !collision.collider) return;
  // A contact without points falls back to the bolt's own position, with a normal facing back
  // along its flight.
  const hc::Vec3 point = collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
  const hc::Vec3 normal = collision.contacts.empty() ? -transform()->forward() : collision.contacts[0].normal;
  Impact(*collision.collider, point, normal);
}

void EnergyBolt::Impact(hc::Collider& collider, const hc::Vec3& point, const hc::Vec3& normal) {
  spent_ = true;
  // The tag is read from the root, so a hit on a limb counts for the whole body.
  if (collider.transform()->root()->CompareTag(targetTag)) {
    if (hc::character::HealthController* health = hc::character::HealthHitBy(collider)) {
      hc::character::Damage hit = damage;
      hit.sender = transform();
      hit.receiver = health->transform();
      hit.hitPosition = point;
      health->TakeDamage(hit);
    }
  }
  if (!impactEffect.empty()) hc::InstantiateTemplate(impactEffect, point, hc::LookRotation(normal));
  hc::Destroy(gameObject());
}
