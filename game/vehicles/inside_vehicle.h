#pragma once

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "game/vehicles/physics_character_controller.h"

// On the seated animation states: marks the character as inside its car.
class InsideVehicle : public hc::StateMachineBehaviour {
 public:
  hc::Ref<PhysicsCharacterController> character;

  void OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
};
