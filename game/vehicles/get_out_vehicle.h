#pragma once

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "game/vehicles/physics_character_controller.h"

// On the get-out animation state: swings the door by its exit curve as the state begins, and
// when it ends gives the character back its capsule and freedom and parks the car without a
// driver.
class GetOutVehicle : public hc::StateMachineBehaviour {
 public:
  hc::Ref<PhysicsCharacterController> character;

  void OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
};
