#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/vehicles/camera_view_setting.h"

// On the root of every motorbike the hero can take: where he stands to mount, the saddle, the
// handlebar grips and foot pegs his hands and feet are pinned to, and the camera framing.
class BikeComponents : public hc::Component {
 public:
  hc::Ref<hc::Transform> handleTrigger;  // its object carries the "HandleTrigger" volume
  hc::Ref<hc::Transform> sitPoint;
  hc::Ref<hc::Transform> ikHandR;
  hc::Ref<hc::Transform> ikHandL;
  hc::Ref<hc::Transform> ikFootR;
  hc::Ref<hc::Transform> ikFootL;
  bool ikLookAt = false;
  hc::Ref<hc::Transform> ikLookAtPos;
  CameraViewSetting cameraViewSetting;
  hc::Ref<hc::Transform> driver;
  std::vector<std::string> deathSoundClips;
  hc::Ref<hc::Transform> getOffPoint;
  // Lowered once the hero mounts.
  bool driving = true;
};
