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

// A bone's world placement, built down a chain from one walk up to its ancestors: the solver
// reads and writes several bones of a limb, and asking each transform would walk the hierarchy
// every time.
struct Frame {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};

  Frame Then(const Transform& child) const {
    return {position + rotation * (scale * child.localPosition()), rotation * child.localRotation(),
            scale * child.localScale()};
  }
};

Frame WorldFrame(const Transform* t) {
  if (!t) return {};
  return WorldFrame(t->parent()).Then(*t);
}

// The frame of `child` given its parent's, when that parent is `parent`; else walked.
Frame ChildFrame(const Frame& parentFrame, const Transform* parent, const Transform& child) {
  return child.parent() == parent ? parentFrame.Then(child) : WorldFrame(&child);
}

// Sets a world rotation through the parent's known frame when it is the parent.
void SetWorldRotation(Transform& t, const Transform* parent, const Frame& parentFrame,
                      const Quat& world) {
  if (t.parent() == parent) {
    t.setLocalRotation(Inverse(parentFrame.rotation) * world);
  } else {
    t.setRotation(world);
  }
}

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
  Transform* upper = skeleton.bone(limb.upper);
  Transform* lower = skeleton.bone(limb.lower);
  if (!end || !upper || !lower) {
    // No limb to bend: the solved pose alone follows the goal.
    IKPose animated = PoseOf(end ? *end : root);
    solved_[index] = {Lerp(animated.position, g.position, g.positionWeight),
                      Slerp(animated.rotation, g.rotation, g.rotationWeight)};
    return;
  }
  Transform* base = upper->parent();
  Frame baseFrame = WorldFrame(base);
  Frame upperFrame = ChildFrame(baseFrame, base, *upper);
  Frame lowerFrame = ChildFrame(upperFrame, upper, *lower);
  Frame endFrame = ChildFrame(lowerFrame, lower, *end);
  Quat animatedEnd = endFrame.rotation;
  if (g.positionWeight > 0) {
    Vec3 a = upperFrame.position, b = lowerFrame.position, c = endFrame.position;
    Vec3 target = Lerp(c, g.position, g.positionWeight);
    float limbLength = glm::distance(a, b) + glm::distance(b, c);
    Vec3 forward = root.rotation() * vec3::forward;
    Vec3 natural = limb.leg ? forward : -forward;
    Vec3 bend = AcrossLine(b - a, c - a) + natural * (kNaturalBendShare * limbLength);
    const Hint& h = hints_[index];
    if (h.weight > 0) {
      Vec3 toHint = Normalized(AcrossLine(h.position - a, target - a));
      bend = Lerp(Normalized(bend), toHint, h.weight);
    }
    TwoBoneRotation r = SolveTwoBoneIK(a, b, c, target, bend);
    SetWorldRotation(*upper, base, baseFrame, r.upperDelta * upperFrame.rotation);
    upperFrame = ChildFrame(baseFrame, base, *upper);
    Frame movedLower = ChildFrame(upperFrame, upper, *lower);
    SetWorldRotation(*lower, upper, upperFrame, r.lowerDelta * movedLower.rotation);
    lowerFrame = ChildFrame(upperFrame, upper, *lower);
  }
  if (g.rotationWeight > 0)
    SetWorldRotation(*end, lower, lowerFrame, Slerp(animatedEnd, g.rotation, g.rotationWeight));
  endFrame = ChildFrame(lowerFrame, lower, *end);
  solved_[index] = {endFrame.position, endFrame.rotation};
}

void AnimatorIK::SolveLookAt(const Skeleton& skeleton, const Transform& root) {
  Transform* head = skeleton.bone(HumanBodyBones::Head);
  if (!head) {
    solvedHead_ = PoseOf(root);
    Vec3 toTarget = lookAtPosition - solvedHead_.position;
    if (lookAtWeight > 0 && Magnitude(toTarget) > kEpsilonNormal)
      solvedHead_.rotation = Slerp(solvedHead_.rotation, LookRotation(toTarget), lookAtWeight);
    return;
  }
  std::array<Transform*, kLookAtJoints.size()> joints{};
  float remaining = 0;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    joints[i] = skeleton.bone(kLookAtJoints[i].bone);
    if (joints[i]) remaining += kLookAtJoints[i].share;
  }
  // The animated head, down the chain from the first joint's parent.
  Frame frame;
  const Transform* framed = nullptr;
  auto Down = [&](Transform* t) {
    frame = framed && t->parent() == framed ? frame.Then(*t) : WorldFrame(t);
    framed = t;
  };
  for (Transform* t : joints)
    if (t) Down(t);
  solvedHead_ = {frame.position, frame.rotation};
  Vec3 toTarget = lookAtPosition - frame.position;
  if (lookAtWeight <= 0 || Magnitude(toTarget) <= kEpsilonNormal) return;
  Vec3 face = frame.rotation * skeleton.headFaceDirection();
  Quat turn = glm::slerp(QuatIdentity(), LimitedLookRotation(face, toTarget, kLookAtLimitDegrees),
                         lookAtWeight);
  Vec3 wanted = turn * face;
  // Turning a joint turns the face by the same world rotation, wherever the joint sits, so each
  // takes its share of what is left between the face and the wanted direction.
  framed = nullptr;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    Transform* t = joints[i];
    if (!t) continue;
    Transform* parent = t->parent();
    Frame parentFrame = framed && parent == framed ? frame : WorldFrame(parent);
    Quat step = glm::slerp(QuatIdentity(), FromToRotation(face, wanted),
                           kLookAtJoints[i].share / remaining);
    remaining -= kLookAtJoints[i].share;
    SetWorldRotation(*t, parent, parentFrame, step * parentFrame.Then(*t).rotation);
    face = step * face;
    frame = parentFrame.Then(*t);
    framed = t;
  }
  solvedHead_ = {frame.position, frame.rotation};
}

void AnimatorIK::Solve(const Skeleton& skeleton, const Transform& root) {
  for (int i = 0; i < kIKGoalCount; ++i) SolveLimb(i, skeleton, root);
  SolveLookAt(skeleton, root);
}

}  // namespace hc
