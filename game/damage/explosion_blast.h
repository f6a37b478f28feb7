#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "kits/character/damage.h"

// The blast of an explosion effect, once when it wakes: every health within `radius` takes
// `damage` (less towards the edge), rigid bodies are thrown outwards and a little up, and
// pedestrians beyond the reach of the harm run away from it. What the effect is attached to
// (the exploding vehicle itself) is left alone.
class ExplosionBlast final : public hc::Component {
 public:
  float radius = 8;        // metres
  float damage = 120;      // at the centre; falls to a quarter at the edge
  float impulse = 9000;    // N·s at the centre, falling off like the damage
  float upwardLift = 0.4f; // share of the push that goes upwards
  float maxThrowSpeed = 12; // metres per second: light loose things are not shot away
  float fleeRadius = 30;   // pedestrians this near run
  std::vector<std::string> vehicleTags{"Vehicle"};
  // Vehicles take only this share of the damage, so one wreck does not set off a street.
  float vehicleDamageShare = 0.35f;

  void Start() override;

 private:
  void Blast();
};
