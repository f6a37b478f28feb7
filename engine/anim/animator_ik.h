#pragma once

#include <array>

#include "engine/anim/human_bones.h"
#include "engine/core/math.h"

namespace hc {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// The bone a goal places.
HumanBodyBones BoneOfGoal(AvatarIKGoal goal);

struct IKPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// An animator's inverse-kinematics goals and look-at target, and where the last pass put the
// limbs and the head. Weights run from 0 (the animation's pose) to 1 (the goal) and stay as set
// until set again.
class AnimatorIK {
 public:
  struct Goal {
    float positionWeight = 0;
    float rotationWeight = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };

  Goal& goal(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
  const Goal& goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }
  float lookAtWeight = 0;
  Vec3 lookAtPosition{0, 0, 0};

  // Each limb moves from its animated pose toward its goal by the goal's weights and the head
  // turns toward the look-at point by the look-at weight.
  void Solve(const std::array<IKPose, kIKGoalCount>& animatedLimbs, const IKPose& animatedHead);

  const IKPose& solved(AvatarIKGoal g) const { return solved_[static_cast<int>(g)]; }
  const IKPose& solvedHead() const { return solvedHead_; }

 private:
  std::array<Goal, kIKGoalCount> goals_{};
  std::array<IKPose, kIKGoalCount> solved_{};
  IKPose solvedHead_;
};

}  // namespace hc
