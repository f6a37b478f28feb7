#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "kits/character/damage.h"

namespace hc::character {

// Close combat: an attack (a punch) or a kick plays its animation and, hitTime seconds in, hurts
// every health within a sphere in front of the character whose collider carries one of hitTags.
// A punch's damage is the equipped melee item's, else defaultDamage; a kick's is kickDamage,
// aimed lower and a little further. One strike runs at a time.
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
  std::string kickAnimation = "Kick";
  Damage kickDamage = [] {
    Damage d;
    d.damageValue = 25;
    return d;
  }();
  float kickDistance = 1.1f;
  float kickHeight = 0.6f;
  Event<> onHit;

  bool isAttacking() const { return attacking_; }
  void Attack();
  void Kick();

  void OnDisable() override;

 private:
  struct Strike {
    Damage damage;
    float distance = 1;
    float height = 1;
  };
  void Begin(const std::string& animation, const Strike& strike);
  Sequence StrikeRoutine(Strike strike);
  void ApplyHit(const Strike& strike);
  Damage CurrentDamage() const;

  bool attacking_ = false;
};

}  // namespace hc::character
