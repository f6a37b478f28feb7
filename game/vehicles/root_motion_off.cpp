/*
 * Clears applyRootMotion on state entry and sets it to true on exit, whatever it was before.
 */
#include "game/vehicles/root_motion_off.h"

#include "engine/anim/animator.h"

void RootMotionOff::OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  animator.applyRootMotion = false;
}

void RootMotionOff::OnStateExit(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  animator.applyRootMotion = true;
}
