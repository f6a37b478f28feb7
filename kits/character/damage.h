#pragma once

#include <optional>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace hc::character {

// What one hit does to the health it reaches. A default-constructed record is the kit's default
// hit: 15 damage, 5 stamina to block it, stamina recovery held off for 1 second, with a hit
// reaction, and no sender, receiver, hit position or damage type.
struct Damage {
  int damageValue = 15;
  // Stamina a blocking character spends to stop the hit.
  float staminaBlockCost = 5;
  // Seconds the receiver's stamina waits before it recovers again.
  float staminaRecoveryDelay = 1;
  bool hitReaction = true;
  Ref<Transform> sender;
  Ref<Transform> receiver;
  std::optional<Vec3> hitPosition;
  std::string damageType;

  // Who is hit and by whom is known only when the hit happens, so scene data sets the rest.
  static void Describe(RecordBuilder<Damage>& b) {
    b.Field("damageValue", &Damage::damageValue)
        .Field("staminaBlockCost", &Damage::staminaBlockCost)
        .Field("staminaRecoveryDelay", &Damage::staminaRecoveryDelay)
        .Field("hitReaction", &Damage::hitReaction)
        .Field("damageType", &Damage::damageType);
  }
};

}  // namespace hc::character
