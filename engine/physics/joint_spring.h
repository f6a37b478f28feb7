#pragma once

#include "engine/core/field_codec.h"

namespace hc {

// A suspension spring: force per metre of compression away from the target, force per metre
// per second of compression speed, and the rest point (0 fully extended, 1 fully compressed).
struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;

  static void Describe(RecordBuilder<JointSpring>& b) {
    b.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
  }
};

}  // namespace hc
