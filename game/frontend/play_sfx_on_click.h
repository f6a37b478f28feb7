#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"

// Plays an effect whenever the button on its object is clicked, while enabled.
class PlaySFX_OnClick : public hc::Component {
 public:
  std::string sfx = "ButtonSound";
  // Found at creation on the same object.
  hc::Ref<hc::Button> btn;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();

 private:
  hc::Event<>::ListenerId listener_ = 0;
};
