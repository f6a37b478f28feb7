#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// Orbits its object around `RotateTarget` (about the target's up axis) with the horizontal
// pointer movement while the primary pointer button is held.
class CameraScript final : public hc::Component {
 public:
  float cameraRotateSpeed = 5;
  hc::Ref<hc::Transform> RotateTarget;

  bool mouseClick() const { return MouseClick; }

  void Update() override;

 private:
  bool MouseClick = false;
};
