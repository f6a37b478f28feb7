#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "kits/vehicle/signal_timing.h"

namespace hc::vehicle {

// Shows what one signal shows to one of its phases on a traffic-light prop: of the three lamp
// objects only the lit one is active. The state comes from the scene's traffic manager; with
// none (or a signal the network does not have) the red lamp is lit.
class TrafficLightLamp final : public Component {
 public:
  // Configured.
  int signal = 0;
  int phase = 0;
  Ref<GameObject> redLamp;
  Ref<GameObject> amberLamp;
  Ref<GameObject> greenLamp;

  LightState state() const { return state_; }

  void Start() override;
  void Update() override;

 private:
  void Show(LightState state);

  LightState state_ = LightState::Red;
  bool shown_ = false;
};

}  // namespace hc::vehicle
