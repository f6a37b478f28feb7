#pragma once

#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// One attack of an enemy: at its volley a copy of `prefab` leaves every spawn point, pushed once
// along the copy's forward axis by a force of `speed`. The enemy pauses `attackDelay` seconds
// after the attack starts and again after the volley.
struct EnemyProjectiles {
  std::string prefab;  // template name
  float speed = 0;
  std::vector<hc::Ref<hc::Transform>> spawnPoints;
  float attackDelay = 0;

  static void Describe(hc::RecordBuilder<EnemyProjectiles>& b) {
    b.Field("prefab", &EnemyProjectiles::prefab)
        .Field("speed", &EnemyProjectiles::speed)
        .Field("spawnPoints", &EnemyProjectiles::spawnPoints)
        .Field("attackDelay", &EnemyProjectiles::attackDelay);
  }
};
