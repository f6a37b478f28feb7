/*
 * Checks inverse kinematics on a humanoid rig: limbs reaching for goals, hands and feet turning to
 * a rotation, and the head looking at a point. A test sets goals and weights on the Animator, runs
 * a frame, and then reads where the bones ended up. Goals and weights stay set between frames, so
 * later steps in a test build on earlier ones. A looping clip moves the skeleton underneath, so
 * the solver works on an animated pose and not on the bind pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/engine/anim/humanoid_rig.h"

namespace hc {
namespace {

// Over one second the left thigh swings 30 degrees one way about x and the left upper arm 30
// degrees the other: sin(15°) = 0.2588 is the half-angle term. The chest has a single key and
// holds a steady 5 degrees.
const char* kSwingArms = R"({"length": 1, "loop": true, "bones": {
  "LeftUpperLeg": {"times": [0, 1], "rotations": [[0, 0, 0, 1], [-0.25881905, 0, 0, 0.96592583]]},
  "LeftUpperArm": {"times": [0, 1], "rotations": [[0, 0, 0, 1], [0.25881905, 0, 0, 0.96592583]]},
  "Chest": {"times": [0], "rotations": [[0.0436194, 0, 0, 0.9990482]]}}})";

std::string IKController() {
  return std::string(R"({"bones": )") + testing::kHumanoidBones + R"(,
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Swing", "clip": "SwingArms"}]}]})";
}

// How far `mid` lies from the line through `a` and `c`, along `direction`.
float BendAlong(const Vec3& a, const Vec3& mid, const Vec3& c, const Vec3& direction) {
  // The two end points must differ, or normalizing gives NaN.
  Vec3 line = glm::normalize(c - a);
  // Removing the part along the line leaves the sideways offset, whose sign tells the side. With a
  // = (0, 1, 0), c = (0, 0, 0) and mid = (0, 0.5, 0.1), the offset is (0, 0, 0.1), which is 0.1
  // along forward.
  Vec3 across = (mid - a) - line * glm::dot(mid - a, line);
  return glm::dot(across, direction);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class AnimatorIKBonesTest : public ::testing::Test {
 protected:
  AnimatorIKBonesTest() {
    RegisterAnimTypes();
    assets.WriteClip("SwingArms", kSwingArms);
    assets.Write("IKBody", IKController());
    animator = Body("Hero");
  }

  // Called again, this gives a second body with the same rig and clip, which serves as an
  // untouched twin for comparison.
  Animator* Body(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    testing::BuildHumanoid(go->transform());
    auto* a = go->AddComponent<Animator>();
    a->controller = "IKBody";
    return a;
  }
  Vec3 At(HumanBodyBones b) const { return animator->GetBoneTransform(b)->position(); }
  // Both calls are needed: a position without weight leaves the pose as animated.
  void Pin(AvatarIKGoal goal, const Vec3& position) {
    animator->SetIKPosition(goal, position);
    animator->SetIKPositionWeight(goal, 1);
  }

  // Members are destroyed in reverse order, so the engine goes before the log and the asset files
  // it may still use.
  testing::AnimatorAssets assets;
  testing::LogCapture log;
  Engine engine;
  Animator* animator = nullptr;
};

TEST_F(AnimatorIKBonesTest, AReachableGoalIsReachedWithTheKneeForwardOrTowardsItsHint) {
  // The goal is about 0.59 from the hip, well within the leg's 0.43 + 0.42 = 0.85, so the knee has
  // to bend.
  Vec3 goal(-0.1f, 0.35f, 0.2f);
  Pin(AvatarIKGoal::LeftFoot, goal);
  engine.Frame(0.125f);
  EXPECT_LT(glm::distance(At(HumanBodyBones::LeftFoot), goal), 1e-3f);
  EXPECT_GT(BendAlong(At(HumanBodyBones::LeftUpperLeg), At(HumanBodyBones::LeftLowerLeg), goal,
                      vec3::forward),
            0.05f);
  // The bones keep their lengths.
  EXPECT_NEAR(glm::distance(At(HumanBodyBones::LeftUpperLeg), At(HumanBodyBones::LeftLowerLeg)),
              0.43f, 1e-4f);
  EXPECT_NEAR(glm::distance(At(HumanBodyBones::LeftLowerLeg), At(HumanBodyBones::LeftFoot)),
              0.42f, 1e-4f);

  // A hint to the side: the knee follows it.
  animator->SetIKHintPosition(AvatarIKHint::LeftKnee, Vec3(-1, 0.6f, 0));
  // The foot goal is still pinned from before; only the hint is new, so the foot must stay put
  // while the knee moves round.
  animator->SetIKHintPositionWeight(AvatarIKHint::LeftKnee, 1);
  engine.Frame(0.125f);
  EXPECT_LT(glm::distance(At(HumanBodyBones::LeftFoot), goal), 1e-3f);
  EXPECT_GT(BendAlong(At(HumanBodyBones::LeftUpperLeg), At(HumanBodyBones::LeftLowerLeg), goal,
                      vec3::left),
            0.05f);

  // Elbows bend back: a hand pulled up in front of the chest.
  Vec3 hand(0.25f, 1.25f, 0.25f);
  // A negative bend along forward means that the elbow points backward, the opposite of the knee.
  Pin(AvatarIKGoal::RightHand, hand);
  engine.Frame(0.125f);
  EXPECT_LT(glm::distance(At(HumanBodyBones::RightHand), hand), 1e-3f);
  EXPECT_LT(BendAlong(At(HumanBodyBones::RightUpperArm), At(HumanBodyBones::RightLowerArm), hand,
                      vec3::forward),
            -0.02f);
}

TEST_F(AnimatorIKBonesTest, AMovingGoalNeverFlipsTheKnee) {
  Vec3 previousKnee(0);
  // The goal runs once round a closed loop in 64 steps and stays within about 0.82 of the hip, so
  // it can be reached throughout.
  for (int i = 0; i <= 64; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 64;
    Vec3 goal(-0.1f + 0.2f * std::sin(a), 0.3f + 0.15f * std::cos(a), 0.25f + 0.2f * std::sin(a));
    Pin(AvatarIKGoal::LeftFoot, goal);
    engine.Frame(0.125f);
    Vec3 knee = At(HumanBodyBones::LeftLowerLeg);
    EXPECT_LT(glm::distance(At(HumanBodyBones::LeftFoot), goal), 1e-3f) << i;
    EXPECT_GT(BendAlong(At(HumanBodyBones::LeftUpperLeg), knee, goal, vec3::forward), 0) << i;
    if (i > 0) {
      // The goal moves less than 0.03 per step. A knee that jumped to the other side would move
      // much further than this bound.
      EXPECT_LT(glm::distance(knee, previousKnee), 0.08f) << i;
    }
    previousKnee = knee;
  }
}

TEST_F(AnimatorIKBonesTest, AnUnreachableGoalStretchesTheLimbTowardsItWithoutNaN) {
  Vec3 hip = Vec3(-0.1f, 0.9f, 0);
  // Two goals are out of reach; the third is the hip itself, where the direction to the goal has
  // no length and a careless division would give NaN.
  for (const Vec3& goal : {Vec3(-0.1f, 0.9f, 5), Vec3(-3, -4, 1), hip}) {
    Pin(AvatarIKGoal::LeftFoot, goal);
    engine.Frame(0.125f);
    Vec3 foot = At(HumanBodyBones::LeftFoot), knee = At(HumanBodyBones::LeftLowerLeg);
    ASSERT_TRUE(Finite(foot) && Finite(knee)) << goal.x << " " << goal.y << " " << goal.z;
    EXPECT_NEAR(glm::distance(At(HumanBodyBones::LeftUpperLeg), knee), 0.43f, 1e-4f);
    if (goal == hip) continue;  // folded as far as it goes; only sanity
    // Fully stretched, the leg measures 0.43 + 0.42 = 0.85.
    EXPECT_NEAR(glm::distance(At(HumanBodyBones::LeftUpperLeg), foot), 0.85f, 1e-3f);
    // A dot product of 0.9999 allows a deviation of about 0.8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(foot - hip), glm::normalize(goal - hip)), 0.9999f);
  }
}

TEST_F(AnimatorIKBonesTest, WeightZeroLeavesThePoseExactlyAsAnimated) {
  Animator* plain = Body("Plain");
  // Goals far away with no weight, a look-at with none.
  for (int g = 0; g < kIKGoalCount; ++g) {
    animator->SetIKPosition(static_cast<AvatarIKGoal>(g), Vec3(3, -2, 7));
    animator->SetIKRotation(static_cast<AvatarIKGoal>(g), AngleAxis(120, vec3::right));
  }
  animator->SetIKHintPosition(AvatarIKHint::LeftKnee, Vec3(-5, 0, 0));
  // The hint has full weight on purpose: without a weighted foot goal it must not move the knee
  // either.
  animator->SetIKHintPositionWeight(AvatarIKHint::LeftKnee, 1);
  animator->SetLookAtPosition(Vec3(5, 1.6f, 0));
  for (int i = 0; i < 3; ++i) engine.Frame(0.125f);
  for (int b = 0; b < kHumanBoneCount; ++b) {
    auto bone = static_cast<HumanBodyBones>(b);
    // The comparison is exact, so even a solver pass that only rounds the rotations differently
    // would fail.
    EXPECT_EQ(animator->GetBoneTransform(bone)->localRotation(),
              plain->GetBoneTransform(bone)->localRotation())
        << b;
    EXPECT_EQ(animator->GetBoneTransform(bone)->localPosition(),
              plain->GetBoneTransform(bone)->localPosition())
        << b;
  }
  // Guards against a hollow pass in which neither body was animated at all.
  EXPECT_NE(animator->GetBoneTransform(HumanBodyBones::LeftUpperLeg)->localRotation(),
            QuatIdentity());  // the clip did pose it
}

TEST_F(AnimatorIKBonesTest, RotationWeightTurnsTheHandOrFootToTheGoal) {
  Quat turned = AngleAxis(30, vec3::up) * AngleAxis(20, vec3::right);
  animator->SetIKRotation(AvatarIKGoal::RightFoot, turned);
  animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 1);
  engine.Frame(0.125f);
  EXPECT_LT(QuatAngle(animator->GetBoneTransform(HumanBodyBones::RightFoot)->rotation(), turned),
            1e-2f);
  EXPECT_LT(QuatAngle(animator->GetSolvedIKGoal(AvatarIKGoal::RightFoot).rotation, turned), 1e-2f);
  animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.5f);
  engine.Frame(0.125f);
  // The clip leaves the right leg alone, so the foot's animated rotation is identity. Half the
  // weight should leave half of the roughly 36 degrees to go.
  EXPECT_NEAR(QuatAngle(animator->GetBoneTransform(HumanBodyBones::RightFoot)->rotation(), turned),
              QuatAngle(QuatIdentity(), turned) / 2, 0.05f);
}

TEST_F(AnimatorIKBonesTest, TheLookAtTurnsHeadAndUpperSpineWithinTheLimit) {
  // A frame without a look-at records the animated head and chest to compare with. The clip holds
  // the chest still, so this facing remains valid in later frames.
  engine.Frame(0.125f);
  Vec3 head = At(HumanBodyBones::Head);
  Vec3 animatedFace = animator->GetBoneTransform(HumanBodyBones::Head)->rotation() * vec3::forward;
  Quat chestBefore = animator->GetBoneTransform(HumanBodyBones::Chest)->localRotation();
  // 45 degrees to the left, at head height: the face ends on it.
  Vec3 target = head + Vec3(-2, 0, 2);
  animator->SetLookAtPosition(target);
  animator->SetLookAtWeight(1);
  engine.Frame(0.125f);
  Vec3 face = animator->GetBoneTransform(HumanBodyBones::Head)->rotation() * vec3::forward;
  // Measured from the head's new position, because turning the spine also moves the head.
  EXPECT_LT(Angle(face, target - At(HumanBodyBones::Head)), 0.5f);
  // The chest has to take a share of the turn, not leave it all to the head.
  EXPECT_GT(QuatAngle(animator->GetBoneTransform(HumanBodyBones::Chest)->localRotation(), chestBefore),
            5);
  // Straight behind: no further than the limit from where the animation faces.
  animator->SetLookAtPosition(head + Vec3(0, 0, -2));
  engine.Frame(0.125f);
  face = animator->GetBoneTransform(HumanBodyBones::Head)->rotation() * vec3::forward;
  EXPECT_NEAR(Angle(face, animatedFace), AnimatorIK::kLookAtLimitDegrees, 0.5f);
}

}  // namespace
}  // namespace hc
