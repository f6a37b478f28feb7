#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/sphere_collider.h"

class AICharacterController;

// An enemy's detection volume: a sphere trigger on a child of the enemy, as large as the
// enemy's detect range. It reports the hero ("Player", on his root or on the collider's own
// object) entering and leaving to the enemy, and stops everything else touching it for good.
class EnemyDetector : public hc::Component {
 public:
  hc::Ref<AICharacterController> AI;
  hc::Ref<hc::SphereCollider> myCollider;

  void Start() override;
  void OnTriggerEnter(hc::Collider& other) override;
  void OnTriggerExit(hc::Collider& other) override;

 private:
  // The transform to report for the collider: its root's when the root is the hero, else its
  // own when it is; null for anything else.
  static hc::Transform* HeroTransformOf(hc::Collider& other);
  void IgnoreFromNowOn(hc::Collider& other);
};
