#include "engine/anim/animator_ik.h"

namespace hc {

HumanBodyBones BoneOfGoal(AvatarIKGoal goal) {
  switch (goal) {
    case AvatarIKGoal::LeftFoot:
      return HumanBodyBones::LeftFoot;
    case AvatarIKGoal::RightFoot:
      return HumanBodyBones::RightFoot;
    case AvatarIKGoal::LeftHand:
      return HumanBodyBones::LeftHand;
    case AvatarIKGoal::RightHand:
      return HumanBodyBones::RightHand;
  }
  return HumanBodyBones::Hips;
}

void AnimatorIK::Solve(const std::array<IKPose, kIKGoalCount>& animatedLimbs,
                       const IKPose& animatedHead) {
  solved_ = animatedLimbs;
  solvedHead_ = animatedHead;
  for (int i = 0; i < kIKGoalCount; ++i) {
    const Goal& g = goals_[i];
    solved_[i].position = Lerp(animatedLimbs[i].position, g.position, g.positionWeight);
    solved_[i].rotation = Slerp(animatedLimbs[i].rotation, g.rotation, g.rotationWeight);
  }
  Vec3 toTarget = lookAtPosition - animatedHead.position;
  if (lookAtWeight > 0 && Magnitude(toTarget) > kEpsilonNormal)
    solvedHead_.rotation = Slerp(animatedHead.rotation, LookRotation(toTarget), lookAtWeight);
}

}  // namespace hc
