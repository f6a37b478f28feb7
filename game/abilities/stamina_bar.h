#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "kits/character/third_person_motor.h"

// The HUD's stamina bar: fills `bar` by the share of stamina the character has left, every frame.
class StaminaBar : public hc::Component {
 public:
  hc::Ref<hc::character::ThirdPersonMotor> character;
  hc::Ref<hc::Image> bar;

  void LateUpdate() override;
};
