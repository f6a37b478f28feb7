#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace hc::vehicle {

// How the player drives: 1 simple (keyboard and controller), 2 touch (on-screen buttons).
enum ControlMode : int { kSimpleControl = 1, kTouchControl = 2 };

// The scene's driving controls (one per scene): the control mode, the shared driving flag that
// the get-in button raises and the get-out button clears, and the get-in button's object, which
// vehicle entry shows while the hero stands at a vehicle. After a get-in the flag stays raised
// for `drivingTime` seconds before another get-in is taken, so one press does not count twice.
class ControlObject final : public Component {
 public:
  static bool driving;

  // Configured.
  int controlMode = kSimpleControl;
  Ref<GameObject> getInButton;
  float drivingTime = 3;

  float drivingTimer() const { return timer_; }

  // Bound to the get-in button: raises the driving flag and starts the timer, when it is at 0.
  void GetInVehicle();
  // Bound to the get-out button: clears the driving flag.
  void GetOutVehicle();

  void Awake() override;
  void Update() override;

 private:
  float timer_ = 0;
};

}  // namespace hc::vehicle
