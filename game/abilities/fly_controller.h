#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "kits/character/third_person_controller.h"
#include "kits/character/third_person_input.h"

// The on-screen flight mode. The fly-on button (FlyStart) lifts gravity off the hero, hides the
// ordinary controls and the grapple button and shows the fly-up, fly-down and fly-off buttons;
// FlyStop turns it all back. Holding the fly-up or fly-down touch button (ButtonUp, ButtonDown)
// moves the hero straight up or down at `speed`, whether the mode is on or not.
class FlyController : public hc::Component {
 public:
  bool isflying = false;
  float speed = 0;
  hc::Ref<hc::character::ThirdPersonInput> tpInput;
  hc::Ref<hc::GameObject> Flyingupdpwn;
  hc::Ref<hc::GameObject> flyon;
  hc::Ref<hc::GameObject> flyoff;
  hc::Ref<hc::Image> GrappleBtn;
  std::vector<hc::Ref<hc::GameObject>> Controlbtns;
  hc::Event<> OnFly;
  hc::Event<> OnFlyExit;

  void FlyStart();
  void FlyStop();

  void Start() override;
  void Update() override;

 private:
  void ShowControls(bool flying);
};
