/*
 * Measures how IkControll places hands and feet by setting two heroes from the same template side
 * by side. One hero gets targets while the other plays its animation untouched, so a limb counts
 * as left to the animation when its offset from the hero's root agrees in both. The tests assign
 * targets first, then set the active flag, and let frames pass before they read bone positions or
 * the animator's weights.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/abilities/ik_controll.h"
#include "kits/character/head_track.h"
#include "tests/game/abilities/ability_fixture.h"

namespace abilities_test {
namespace {

using hc::Transform;
using hc::Vec3;

constexpr const char* kRightHand =
    "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand";
constexpr const char* kLeftHand =
    "Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand";
constexpr const char* kLeftFoot = "Armature/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot";
constexpr const char* kRightFoot = "Armature/Hips/RightUpperLeg/RightLowerLeg/RightFoot";

// Two heroes standing idle side by side from the same frame, so that their animations agree:
// the first one's limbs are placed by IkControll, the second shows the animation alone.
class IkControllTest : public AbilityTest {
 protected:
  void SetUp() override {
    Floor();
    pinned = MakeHero({0, 0, 0}).object;
    animated = MakeHero({4, 0, 0}).object;
    // With HeadTrack off on both heroes, a look-at found on the animator comes from IkControll,
    // and the two poses have no other reason to differ.
    for (hc::GameObject* hero : {pinned, animated})
      hero->GetComponent<hc::character::HeadTrack>()->setEnabled(false);
    ik = pinned->GetComponent<IkControll>();
    ASSERT_NE(ik, nullptr) << "the hero template carries the limb placement";
    rightGrip = Target("RightGrip", {0.3f, 1.25f, 0.3f});
    leftGrip = Target("LeftGrip", {-0.3f, 1.25f, 0.3f});
  }
  Transform* Target(const char* name, const Vec3& at) {
    Transform* t = hc::GameObject::Create(name)->transform();
    t->setPosition(at);
    return t;
  }
  // World-space offset from the hero's root, which cancels the 4 m between the heroes. Rotation is
  // not undone, so the comparison needs both to face the same way. The path must name an existing
  // bone, as the result of Find is used directly.
  Vec3 Bone(hc::GameObject* hero, const char* path) const {
    return hero->transform()->Find(path)->position() - hero->transform()->position();
  }
  void ExpectLimbAnimated(const char* path) const {
    Vec3 a = Bone(pinned, path);
    Vec3 b = Bone(animated, path);
    EXPECT_LT(hc::Distance(a, b), 1e-3f) << path << " follows the animation";
  }

  hc::GameObject* pinned = nullptr;
  hc::GameObject* animated = nullptr;
  IkControll* ik = nullptr;
  Transform* rightGrip = nullptr;
  Transform* leftGrip = nullptr;
};

TEST_F(IkControllTest, HandTargetsPinTheHandsAndLeaveTheFeetToTheAnimation) {
  ik->rightHandObj = rightGrip;
  ik->leftHandObj = leftGrip;
  ik->ikActive = true;
  Seconds(0.5f);
  EXPECT_LT(hc::Distance(pinned->transform()->Find(kRightHand)->position(), rightGrip->position()), 0.01f);
  EXPECT_LT(hc::Distance(pinned->transform()->Find(kLeftHand)->position(), leftGrip->position()), 0.01f);
  ExpectLimbAnimated(kLeftFoot);
  ExpectLimbAnimated(kRightFoot);
  hc::Animator* a = pinned->GetComponent<hc::Animator>();
  // Weights are set per goal: the foot without a target stays at 0 while the hand with one is at
  // full weight, for rotation as well as position.
  EXPECT_EQ(a->GetIKPositionWeight(hc::AvatarIKGoal::LeftFoot), 0);
  EXPECT_EQ(a->GetIKRotationWeight(hc::AvatarIKGoal::RightHand), 1);
}

TEST_F(IkControllTest, SwitchingOffReleasesEveryLimbButKeepsTheLookAtWeight) {
  Transform* foot = Target("Peg", {0.2f, 0.4f, 0.3f});
  Transform* point = Target("Sign", {3, 1.7f, 6});
  ik->rightHandObj = rightGrip;
  ik->rightFoot = foot;
  ik->headLookAt = point;
  ik->ikActive = true;
  Seconds(0.3f);
  hc::Animator* a = pinned->GetComponent<hc::Animator>();
  ASSERT_EQ(a->GetLookAtWeight(), 1);
  EXPECT_LT(hc::Distance(pinned->transform()->Find(kRightFoot)->position(), foot->position()), 0.01f);

  ik->IKOff();
  // The weights and the pose are read after another frame, so the release has passed through the
  // animator and not just through the component's fields.
  Frames(1);
  for (hc::AvatarIKGoal goal : {hc::AvatarIKGoal::RightHand, hc::AvatarIKGoal::LeftHand,
                                hc::AvatarIKGoal::RightFoot, hc::AvatarIKGoal::LeftFoot}) {
    EXPECT_EQ(a->GetIKPositionWeight(goal), 0);
    EXPECT_EQ(a->GetIKRotationWeight(goal), 0);
  }
  // The legs hang from the hips, which the look-at does not turn.
  ExpectLimbAnimated(kRightFoot);
  ExpectLimbAnimated(kLeftFoot);
  // The hand is compared with its grip and not with the other hero, because the look-at that is
  // still active may turn the upper body. Five centimetres is well beyond the one centimetre that
  // counts as pinned.
  EXPECT_GT(hc::Distance(pinned->transform()->Find(kRightHand)->position(), rightGrip->position()), 0.05f);
  EXPECT_EQ(a->GetLookAtWeight(), 1) << "the head keeps looking";
  EXPECT_EQ(a->GetLookAtPosition(), point->position());
}

}  // namespace
}  // namespace abilities_test
