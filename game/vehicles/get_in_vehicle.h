#pragma once

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "game/vehicles/physics_character_controller.h"

// On the get-in animation states: holds the character on its entry point and keeps "GetIn" set
// while the state plays.
class GetInVehicle : public hc::StateMachineBehaviour {
 public:
  hc::Ref<PhysicsCharacterController> character;

  void OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
};
