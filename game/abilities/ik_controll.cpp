/*
 * Start looks the animator up once, and each IK pass then reads the flag and the targets afresh,
 * so a change made between passes shows on the next one.
 */
#include "game/abilities/ik_controll.h"

#include "engine/core/game_object.h"

using hc::AvatarIKGoal;

void IkControll::Start() { animator = GetComponent<hc::Animator>(); }

void IkControll::IKOff() { ikActive = false; }

// Full weights hand the limb wholly to the target, whose transform is read again on each active
// pass, so a hand follows a moving grip.
void IkControll::Pin(AvatarIKGoal goal, const hc::Transform& target) {
  animator->SetIKPositionWeight(goal, 1);
  animator->SetIKRotationWeight(goal, 1);
  animator->SetIKPosition(goal, target.position());
  animator->SetIKRotation(goal, target.rotation());
}

void IkControll::OnAnimatorIK(int /*layerIndex*/) {
  if (!animator) return;
  // IKOff only clears the flag; the limbs let go here, where the weights are written back to zero.
  if (!ikActive) {
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
      animator->SetIKPositionWeight(goal, 0);
      animator->SetIKRotationWeight(goal, 0);
    }
    return;
  }
  if (rightHandObj) Pin(AvatarIKGoal::RightHand, *rightHandObj);
  if (leftHandObj) Pin(AvatarIKGoal::LeftHand, *leftHandObj);
  if (rightFoot) Pin(AvatarIKGoal::RightFoot, *rightFoot);
  if (leftFoot) Pin(AvatarIKGoal::LeftFoot, *leftFoot);
  if (headLookAt) {
    animator->SetLookAtPosition(headLookAt->position());
    animator->SetLookAtWeight(1);
  }
}
