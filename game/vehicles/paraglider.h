#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "game/vehicles/car_motor.h"

// Raises a paraglider's animation ("Rise") while its car goes faster than 5 miles per hour.
class Paraglider : public hc::Component {
 public:
  hc::Ref<hc::Animator> paraglider;
  hc::Ref<CarMotor> carMotor;

  void Start() override;
  void Update() override;
};
