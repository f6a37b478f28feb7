#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// A desktop orbit camera: the scroll wheel zooms; with Left Alt held the right button zooms,
// the left button orbits and the middle button pans the orbit centre `target`.
class MouseOrbit final : public hc::Component {
 public:
  hc::Ref<hc::Transform> target;
  float distance = 15;
  float xSpeed = 4;
  float ySpeed = 1;
  float x = 0;
  float y = 0;

  void Start() override;
  void LateUpdate() override;
};
