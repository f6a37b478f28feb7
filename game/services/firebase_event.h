#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"

// Logs a configured analytics event when the button on the same object is clicked.
class FirebaseEvent : public hc::Component {
 public:
  bool onButtonClick = false;
  std::string eventName;
  // Found at creation on the same object.
  hc::Ref<hc::Button> btnComp;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckEvent();
};
