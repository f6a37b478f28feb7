#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "kits/character/damage.h"

namespace hc::character {

// Close combat: an attack plays its animation and, hitTime seconds in, hurts every health
// within a sphere in front of the character whose collider carries one of hitTags. The damage
// is the equipped melee item's, else defaultDamage. One attack runs at a time.
class MeleeManager : public Component {
 public:
  Damage defaultDamage;
  std::string attackAnimation = "Attack";
  float hitTime = 0.25f;        // seconds
  float attackDuration = 0.6f;  // seconds
  // The sphere's centre: this far ahead and this high; and its radius.
  float attackDistance = 1;
  float hitHeight = 1;
  float attackRadius = 0.8f;
  std::vector<std::string> hitTags{"Enemy", "Human", "Vehicle"};
  Event<> onHit;

  bool isAttacking() const { return attacking_; }
  void Attack();

  void OnDisable() override;

 private:
  Sequence AttackRoutine();
  void ApplyHit();
  Damage CurrentDamage() const;

  bool attacking_ = false;
};

}  // namespace hc::character
