#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// One spawned attack: the effect template and the transform it starts from, facing its way.
struct Attack {
  std::string effectPrefab;
  hc::Ref<hc::Transform> spawnPos;

  static void Describe(hc::RecordBuilder<Attack>& b) {
    b.Field("effectPrefab", &Attack::effectPrefab).Field("spawnPos", &Attack::spawnPos);
  }
};

// Spawns the effects of the hero's landing and of his fire-wave attack; the events of the
// "Landing" and "FireWave" clips call them. What an effect does (damage, sound, how long it
// lasts) its template carries.
class PlayerAbilitySystem : public hc::Component {
 public:
  Attack Attack1;
  std::string landingEffectPrefab;

  // The landing effect at the hero's feet, unrotated.
  void LandingEffect();
  // The fire wave at the attack's spawn point, facing its way.
  void FireWaveAtk();
};
