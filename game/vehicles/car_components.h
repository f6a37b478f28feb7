#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/vehicles/camera_view_setting.h"

// On the root of every car the hero can take: where he stands to get in, the door he opens, the
// seat he sits on, and how the vehicle camera frames the car.
class CarComponents : public hc::Component {
 public:
  hc::Ref<hc::Transform> handleTrigger;  // its object carries the "HandleTrigger" volume
  hc::Ref<hc::Transform> door;           // the pivot; closed is its identity local rotation
  hc::Ref<hc::Transform> sitPoint;
  hc::Ref<hc::Transform> driver;
  std::vector<std::string> deathSoundClips;
  CameraViewSetting cameraViewSetting;
  // Lowered once the hero is on the seat.
  bool driving = true;
};
