#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "kits/character/generic_input.h"

namespace hc::character {

class ThirdPersonCamera;
class ThirdPersonController;

// Turns the player's input into the character's movement: the movement axes move the
// ThirdPersonController on the same object relative to the camera, the mouse orbits the
// ThirdPersonCamera, and the buttons sprint, jump, crouch and roll.
//
// Every frame it updates the motor, runs the input steps that are not locked, then raises
// onUpdate, whose listeners may run single steps themselves (MoveInput, AimInput). The basic
// lock holds the movement, camera and action steps; the all-input lock holds everything.
class ThirdPersonInput : public Component {
 public:
  std::string horizontalInput = "Horizontal";
  std::string verticalInput = "Vertical";
  std::string rotateCameraXInput = "Mouse X";
  std::string rotateCameraYInput = "Mouse Y";
  GenericInput sprintInput{"LeftShift", "LB", "Sprint"};
  GenericInput jumpInput{"Space", "A", "Jump"};
  GenericInput crouchInput{"C", "Y", "Crouch"};
  GenericInput rollInput{"Q", "B", "Roll"};
  // The camera; when empty, the first one in the scene is taken at start.
  Ref<ThirdPersonCamera> tpCamera;
  Event<> onUpdate;

  bool lockBasicInput = false;
  bool lockAllInput = false;

  ThirdPersonController* controller() const { return cc_.get(); }

  // Locking stops the character where it is (no movement input, no sprint).
  void SetLockBasicInput(bool lock);
  // Unlocking all input releases the basic lock as well.
  void SetLockAllInput(bool lock);
  // Movement axes into the motor's input.
  void MoveInput();
  // The mouse into the camera's orbit.
  virtual void AimInput();
  // An unknown state is reported by the camera and the current one kept.
  void ChangeCameraState(const std::string& state, bool blend);
  // The same, blended, for scene bindings (which pass one argument).
  void BlendCameraState(const std::string& state) { ChangeCameraState(state, true); }

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  // The steps that run while no lock holds them.
  virtual void InputHandle();

 private:
  void StopMoving();

  Ref<ThirdPersonController> cc_;
};

}  // namespace hc::character
