#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "kits/character/damage.h"

// An enemy's shot: a small rigid body that, at the first solid thing it meets, hurts it through
// its health when it belongs to `targetTag` (the hero; fellow enemies are not hurt), leaves a
// copy of `impactEffect` there and is gone. Fast shots cross a thin target within one physics
// step, so each step also sweeps the stretch flown since the last one.
class EnergyBolt : public hc::Component {
 public:
  hc::character::Damage damage;
  std::string targetTag = "Player";
  std::string impactEffect;  // template name; none leaves nothing
  float radius = 0.12f;      // of the sweep

  bool spent() const { return spent_; }

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const hc::Collision& collision) override;

 private:
  void Impact(hc::Collider& collider, const hc::Vec3& point, const hc::Vec3& normal);

  hc::Vec3 lastPosition_{0, 0, 0};
  bool spent_ = false;
};
