#pragma once

#include "engine/core/field_codec.h"

namespace hc {

// Surface properties of a collider. Two touching surfaces use the mean of their values.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;

  static void Describe(RecordBuilder<PhysicsMaterial>& b) {
    b.Field("friction", &PhysicsMaterial::friction)
        .Field("bounciness", &PhysicsMaterial::bounciness);
  }
  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

}  // namespace hc
