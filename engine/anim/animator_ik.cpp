#include "engine/anim/animator_ik.h"

#include "engine/anim/skeleton.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/transform.h"

namespace hc {

namespace {

struct LimbBones {
  HumanBodyBones upper, lower, end;
  bool leg;
};

constexpr std::array<LimbBones, kIKGoalCount> kLimbs = {{
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot, true},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot, true},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand, false},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand, false},
}};

// How much of the look-at turn each joint takes, from the chest up; the head takes the rest.
struct LookAtJoint {
  HumanBodyBones bone;
  float share;
};
constexpr std::array<LookAtJoint, 3> kLookAtJoints = {{
    {HumanBodyBones::Chest, 0.2f},
    {HumanBodyBones::Neck, 0.3f},
    {HumanBodyBones::Head, 0.5f},
}};

// A straight limb's bend plane is open; the natural bend takes over below this share of the
// limb's length of animated bend.
constexpr float kNaturalBendShare = 0.01f;

IKPose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

Vec3 AcrossLine(const Vec3& v, const Vec3& line) {
  float lengthSquared = glm::dot(line, line);
  return lengthSquared > 0 ? v - line * (glm::dot(v, line) / lengthSquared) : v;
}

}  // namespace

HumanBodyBones BoneOfGoal(AvatarIKGoal goal) { return kLimbs[static_cast<int>(goal)].end; }

void AnimatorIK::SolveLimb(int index, const Skeleton& skeleton, const Transform& root) {
  const Goal& g = goals_[index];
  const LimbBones& limb = kLimbs[index];
  Transform* end = skeleton.bone(limb.end);
  IKPose animated = PoseOf(end ? *end : root);
  Transform* upper = skeleton.bone(limb.upper);
  Transform* lower = skeleton.bone(limb.lower);
  if (!end || !upper || !lower) {
    // No limb to bend: the solved pose alone follows the goal.
    solved_[index] = {Lerp(animated.position, g.position, g.positionWeight),
                      Slerp(animated.rotation, g.rotation, g.rotationWeight)};
    return;
  }
  if (g.positionWeight > 0) {
    Vec3 a = upper->position(), b = lower->position(), c = end->position();
    Vec3 target = Lerp(c, g.position, g.positionWeight);
    float limbLength = glm::distance(a, b) + glm::distance(b, c);
    Vec3 natural = limb.leg ? root.forward() : -root.forward();
    Vec3 bend = AcrossLine(b - a, c - a) + natural * (kNaturalBendShare * limbLength);
    const Hint& h = hints_[index];
    if (h.weight > 0) {
      Vec3 toHint = Normalized(AcrossLine(h.position - a, target - a));
      bend = Lerp(Normalized(bend), toHint, h.weight);
    }
    TwoBoneRotation r = SolveTwoBoneIK(a, b, c, target, bend);
    upper->setRotation(r.upperDelta * upper->rotation());
    lower->setRotation(r.lowerDelta * lower->rotation());
  }
  if (g.rotationWeight > 0) end->setRotation(Slerp(animated.rotation, g.rotation, g.rotationWeight));
  solved_[index] = PoseOf(*end);
}

void AnimatorIK::SolveLookAt(const Skeleton& skeleton, const Transform& root) {
  Transform* head = skeleton.bone(HumanBodyBones::Head);
  IKPose animated = PoseOf(head ? *head : root);
  solvedHead_ = animated;
  Vec3 toTarget = lookAtPosition - animated.position;
  if (lookAtWeight <= 0 || Magnitude(toTarget) <= kEpsilonNormal) return;
  if (!head) {
    solvedHead_.rotation = Slerp(animated.rotation, LookRotation(toTarget), lookAtWeight);
    return;
  }
  Vec3 face = animated.rotation * skeleton.headFaceDirection();
  Quat turn = glm::slerp(QuatIdentity(), LimitedLookRotation(face, toTarget, kLookAtLimitDegrees),
                         lookAtWeight);
  Vec3 wanted = turn * face;
  float remaining = 0;
  for (const LookAtJoint& j : kLookAtJoints) remaining += skeleton.bone(j.bone) ? j.share : 0;
  for (const LookAtJoint& j : kLookAtJoints) {
    Transform* t = skeleton.bone(j.bone);
    if (!t) continue;
    Vec3 facing = head->rotation() * skeleton.headFaceDirection();
    Quat step = glm::slerp(QuatIdentity(), FromToRotation(facing, wanted), j.share / remaining);
    remaining -= j.share;
    t->setRotation(step * t->rotation());
  }
  solvedHead_ = PoseOf(*head);
}

void AnimatorIK::Solve(const Skeleton& skeleton, const Transform& root) {
  for (int i = 0; i < kIKGoalCount; ++i) SolveLimb(i, skeleton, root);
  SolveLookAt(skeleton, root);
}

}  // namespace hc
