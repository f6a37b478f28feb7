#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

// Glides toward its target after every frame, closing a fixed share of the gap per second.
class CamTarget : public hc::Component {
 public:
  hc::Ref<hc::Transform> target;
  float camSpeed = 6;
  // The step of the last frame.
  hc::Vec3 lerpPos{0, 0, 0};

  void LateUpdate() override;
};
