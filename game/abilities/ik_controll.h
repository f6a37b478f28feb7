#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// Pins the hero's hands and feet to target transforms and turns his head towards a point, in
// the animator's inverse-kinematics pass, while ikActive is set. A limb without a target keeps
// the weights it had (the animation's pose when nothing set them); switching off releases all
// four limbs on the next pass but leaves the head's look-at weight as it was. The vehicle entry
// code sets the targets to a motorbike's grips and pegs and switches it on and off.
class IkControll : public hc::Component {
 public:
  bool ikActive = false;
  hc::Ref<hc::Transform> rightHandObj;
  hc::Ref<hc::Transform> leftHandObj;
  hc::Ref<hc::Transform> rightFoot;
  hc::Ref<hc::Transform> leftFoot;
  hc::Ref<hc::Transform> headLookAt;

  void IKOff();

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

 protected:
  hc::Ref<hc::Animator> animator;

 private:
  void Pin(hc::AvatarIKGoal goal, const hc::Transform& target);
};
