#pragma once

#include <cstdint>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"
#include "kits/skidmarks/skidmarks.h"

// One wheel of the physics car: its collider and visible model, what it does, and its skid-mark
// state. The contact record `hit` is run-time state and is not part of the scene data.
struct Wheel {
  hc::Ref<hc::WheelCollider> collider;
  hc::Ref<hc::Transform> wheelModel;
  bool drive = false;
  bool steer = false;
  hc::Ref<hc::skidmarks::Skidmarks> skidmark;
  hc::WheelHit hit;
  hc::Vec3 lastPosition{0, 0, 0};
  // -1: no skid-mark strip is open.
  std::int32_t lastSkid = -1;
  bool skidding = false;
  bool powerBrake = false;
  bool fullBrake = false;

  static void Describe(hc::RecordBuilder<Wheel>& b) {
    b.Field("collider", &Wheel::collider)
        .Field("wheelModel", &Wheel::wheelModel)
        .Field("drive", &Wheel::drive)
        .Field("steer", &Wheel::steer)
        .Field("skidmark", &Wheel::skidmark)
        .Field("lastPosition", &Wheel::lastPosition)
        .Field("lastSkid", &Wheel::lastSkid)
        .Field("skidding", &Wheel::skidding)
        .Field("powerBrake", &Wheel::powerBrake)
        .Field("fullBrake", &Wheel::fullBrake);
  }
};
