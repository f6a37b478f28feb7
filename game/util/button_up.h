#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

// An on-screen button held down to climb: pressed while a pointer is down on it. The last one
// created is published in instanup for the flight controls.
class ButtonUp : public hc::Component, public hc::PointerHandler {
 public:
  static hc::Ref<ButtonUp> instanup;

  bool buttonPressed = false;

  void Awake() override;
  void OnPointerDown(const hc::PointerEvent& event) override;
  void OnPointerUp(const hc::PointerEvent& event) override;
};
