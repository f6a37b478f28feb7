#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// A bar that a button fills: each click of btn, while this is enabled, moves fillImage's fill
// amount from where it stands to amountTOAdd over `time` seconds of real time (so it goes on
// while the game is paused). A click during a fill starts a second one beside it.
class Filling : public hc::Component {
 public:
  hc::Ref<hc::Button> btn;
  hc::Ref<hc::Image> fillImage;
  float amountTOAdd = 0;
  float time = 0;  // seconds

  void Fill();

  void OnEnable() override;
  void OnDisable() override;

 private:
  hc::Event<>::ListenerId listener_ = 0;
  bool listening_ = false;
};
