/*
 * Deals one blast as soon as the component starts and does nothing in later frames. A first sphere
 * query gathers the health controllers and rigid bodies in reach, and only when both lists are
 * complete are damage and then pushes handed out. One falloff, measured from the effect's own
 * position, scales both. A second query with its own radius then sends pedestrians running.
 */
#include "game/damage/explosion_blast.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/hit_target.h"
#include "kits/character/ray_probe.h"
#include "kits/vehicle/pedestrian.h"

namespace {
// Share of the damage and push left at the blast's edge.
constexpr float kEdgeShare = 0.25f;
}  // namespace

void ExplosionBlast::Start() { Blast(); }

void ExplosionBlast::Blast() {
  const hc::Vec3 centre = transform()->position();
  // The thing that explodes is this effect's root; it is wrecked, not blasted.
  const hc::Transform& source = *transform()->root();
  // With the default radius of 8, a point 4 m away gives d = 0.5 and a share of 1 - 0.75 * 0.5 =
  // 0.625. The clamp matters because a collider can touch the sphere while its object's origin or
  // centre of mass lies outside it. The floor under the radius avoids a division by zero.
  auto falloff = [&](const hc::Vec3& at) {
    const float d = std::min(hc::Distance(at, centre) / std::max(radius, 1e-3f), 1.0f);
    return 1 - (1 - kEdgeShare) * d;
  };

  std::vector<hc::Ref<hc::Rigidbody>> pushed;
  // Health controllers and bodies share this set, so an object with several colliders in reach is
  // still hurt once and pushed once.
  std::set<const hc::Object*> seen;
  std::vector<hc::Ref<hc::character::HealthController>> hurt;
  for (hc::Collider* c : hc::Physics::OverlapSphere(centre, radius, hc::layers::kAll,
                                                    hc::QueryTriggerInteraction::Ignore)) {
    if (hc::character::BelongsTo(*c, source)) continue;
    if (hc::character::HealthController* health = hc::character::HealthHitBy(*c);
        health && seen.insert(health).second)
      hurt.emplace_back(health);
    if (hc::Rigidbody* body = c->attachedRigidbody(); body && seen.insert(body).second)
      pushed.emplace_back(body);
  }
  for (const auto& ref : hurt) {
    hc::character::HealthController* health = ref.get();
    if (!health) continue;
    const std::vector<std::string>& tags = vehicleTags;
    const bool vehicle = std::find(tags.begin(), tags.end(), health->tag()) != tags.end();
    hc::character::Damage hit;
    // With the defaults, at the centre, a vehicle takes 120 * 0.35 = 42 and anything else the full
    // 120.
    hit.damageValue = static_cast<int>(std::lround(damage * falloff(health->transform()->position()) *
                                                   (vehicle ? vehicleDamageShare : 1.0f)));
    hit.sender = transform();
    hit.receiver = health->transform();
    hit.hitPosition = centre;
    hit.damageType = "Explosion";
    health->TakeDamage(hit);
  }
  for (const auto& ref : pushed) {
    hc::Rigidbody* body = ref.get();
    if (!body || !body->isActiveAndEnabled() || body->isKinematic) continue;
    const hc::Vec3 at = body->worldCenterOfMass();
    // A body level with the centre gets 1 part outwards and 0.4 up, which is a throw at about 22
    // degrees.
    const hc::Vec3 away = hc::Normalized(hc::Normalized(at - centre) + hc::vec3::up * upwardLift);
    // VelocityChange takes no account of mass, so the division is done here. At the centre 9000
    // gives a 1500 kg body 6 m/s, while a 10 kg one would get 900 and is held to 12.
    const float speed = std::min(impulse * falloff(at) / std::max(body->mass, 1e-3f), maxThrowSpeed);
    body->AddForce(away * speed, hc::ForceMode::VelocityChange);
  }
  // Pedestrians further out run from the noise.
  for (hc::Collider* c : hc::Physics::OverlapSphere(centre, fleeRadius, hc::layers::kAll,
                                                    hc::QueryTriggerInteraction::Ignore)) {
    if (auto* walker = c->GetComponentInParent<hc::vehicle::Pedestrian>()) walker->Flee(centre);
  }
}
