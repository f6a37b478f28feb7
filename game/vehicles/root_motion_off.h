#pragma once

#include "engine/anim/state_machine_behaviour.h"

// Switches the animator's root motion off for the states it is attached to.
class RootMotionOff : public hc::StateMachineBehaviour {
 public:
  float ColliderTestTime = 0;

  void OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(hc::Animator& animator, const hc::AnimatorStateInfo& state, int layerIndex) override;
};
