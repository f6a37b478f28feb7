#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

// A plain chase camera: behind its target along the target's horizontal heading, above it, and
// looking a little ahead of it. Distances are in metres.
class CarCamera : public hc::Component {
 public:
  float cameraHeight = 0;
  // Measured in the horizontal plane.
  float cameraDistance = 0;
  hc::Ref<hc::Transform> cameraTarget;
  float targetOffset = 0;

  void LateUpdate() override;
};
