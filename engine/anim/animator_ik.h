#pragma once

#include <array>

#include "engine/anim/human_bones.h"
#include "engine/core/math.h"

namespace hc {

class Skeleton;
class Transform;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;
// The middle joints of the goals' limbs, in the same order.
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

// The bone a goal places.
HumanBodyBones BoneOfGoal(AvatarIKGoal goal);

struct IKPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// An animator's inverse-kinematics goals, the hints for the knees and elbows, the look-at
// target, and where the last pass put the limbs and the head. Weights run from 0 (the
// animation's pose) to 1 (the goal) and stay as set until set again.
//
// A limb whose three bones (upper, lower, hand or foot) are all mapped is solved by two-bone IK
// (see two_bone_ik.h) towards its animated end moved to the goal by the position weight; its
// knee or elbow bends towards the hint by the hint's weight, else the way the animation bends it,
// and when the animation holds it straight the natural way: knees forward, elbows back. The hand
// or foot then turns towards the goal rotation by the rotation weight. The look-at turns chest,
// neck and head (a fifth, three tenths and the rest of the turn) towards the point, at most
// kLookAtLimitDegrees away from where the animation faces. Weight 0 leaves bones untouched.
// Without mapped bones the solved poses still move by the weights, so readers see the goal.
class AnimatorIK {
 public:
  static constexpr float kLookAtLimitDegrees = 70;

  struct Goal {
    float positionWeight = 0;
    float rotationWeight = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };
  struct Hint {
    float weight = 0;
    Vec3 position{0, 0, 0};
  };

  Goal& goal(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
  const Goal& goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }
  Hint& hint(AvatarIKHint h) { return hints_[static_cast<int>(h)]; }
  const Hint& hint(AvatarIKHint h) const { return hints_[static_cast<int>(h)]; }
  float lookAtWeight = 0;
  Vec3 lookAtPosition{0, 0, 0};

  // Moves the skeleton's bones (posed by the animation) towards the goals; `root` is the
  // animator's transform, whose pose stands in for missing bones.
  void Solve(const Skeleton& skeleton, const Transform& root);

  const IKPose& solved(AvatarIKGoal g) const { return solved_[static_cast<int>(g)]; }
  const IKPose& solvedHead() const { return solvedHead_; }

 private:
  void SolveLimb(int goal, const Skeleton& skeleton, const Transform& root);
  void SolveLookAt(const Skeleton& skeleton, const Transform& root);

  std::array<Goal, kIKGoalCount> goals_{};
  std::array<Hint, kIKGoalCount> hints_{};
  std::array<IKPose, kIKGoalCount> solved_{};
  IKPose solvedHead_;
};

}  // namespace hc
