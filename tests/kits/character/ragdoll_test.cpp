/*
 * Kills a walker, or makes it go limp directly, and follows the body until it lies on the floor.
 * Walker() puts together a kinematic root with health and a Ragdoll, and stores those two
 * components in the fixture for the test to use. Going limp turns the animated body into separate
 * rigidbodies held by joints, so the tests look at who parents what, which components are switched
 * off and where the bones end up.
 */
#include "kits/character/ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "tests/kits/character/character_fixture.h"
#include "tests/support/configured_component.h"

namespace hc::character::testing {
namespace {

class RagdollTest : public CharacterTest {
 protected:
  // A city walker's generated body on a kinematic capsule, as the pedestrians are built.
  GameObject* Walker(const Vec3& at) {
    GameObject* root = GameObject::Create("Walker");
    root->setTag("Human");
    root->transform()->setPosition(at);
    hc::testing::AddConfigured<Rigidbody>(engine, root, [](Rigidbody& b) {
      // A kinematic root without gravity stays where it is put, so any falling comes from the limp
      // parts.
      b.isKinematic = true;
      b.useGravity = false;
    });
    hc::testing::AddConfigured<CapsuleCollider>(engine, root, [](CapsuleCollider& c) {
      c.center = {0, 0.9f, 0};
      c.radius = 0.3f;
      c.height = 1.8f;
    });
    GameObject* body = InstantiateTemplate("PedestrianShopperBody", at, QuatIdentity(), root->transform());
    EXPECT_NE(body, nullptr);
    root->AddComponent<Animator>();
    health = root->AddComponent<HealthController>();
    health->maxHealth = 30;
    // The reset comes after the new maximum so that health starts at 30: one hit of 20 leaves 10
    // and a second one kills.
    health->ResetHealth();
    ragdoll = root->AddComponent<Ragdoll>();
    return root;
  }

  // Searches just the objects that carry a Rigidbody and returns null when none has the name, so
  // callers check the result. Smaller bones such as the foot are looked up by path instead.
  Transform* Bone(GameObject* root, const char* name) const {
    for (Rigidbody* part : root->GetComponentsInChildren<Rigidbody>())
      if (part->gameObject()->name() == name) return part->transform();
    return nullptr;
  }

  // Both are set by Walker() and belong to the walker made last; they are null before that.
  HealthController* health = nullptr;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, AKillingHitLaysTheBodyDownAsJointedPartsAwayFromTheHit) {
  Floor();
  GameObject* walker = Walker({0, 0, 0});
  Frames(2);
  EXPECT_FALSE(ragdoll->isLimp());
  Damage shot;
  shot.damageValue = 20;
  shot.hitPosition = Vec3{0, 1.2f, 2};  // from in front
  health->TakeDamage(shot);
  EXPECT_FALSE(ragdoll->isLimp()) << "a hit that does not kill leaves it standing";
  health->TakeDamage(shot);
  ASSERT_TRUE(ragdoll->isLimp());

  // Eleven parts, each moving on its own, the animated body stood down.
  EXPECT_EQ(ragdoll->parts().size(), 11u);
  for (const Ref<Rigidbody>& part : ragdoll->parts()) {
    ASSERT_TRUE(part);
    // Parts hang directly under the root, not under one another, so that a moving part does not
    // drag the next one along through the hierarchy.
    EXPECT_EQ(part->transform()->parent(), walker->transform()) << part->name();
  }
  EXPECT_FALSE(walker->GetComponent<Rigidbody>()->enabled());
  EXPECT_FALSE(walker->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FALSE(walker->GetComponent<Animator>()->enabled());
  for (Joint* joint : walker->GetComponentsInChildren<Joint>()) EXPECT_TRUE(joint->enabled());
  // Ten joints are enough to tie eleven parts into one body, since a tree has one link fewer than
  // it has pieces.
  EXPECT_EQ(walker->GetComponentsInChildren<Joint>().size(), 10u);

  Seconds(3);
  Transform* hips = Bone(walker, "Hips");
  Transform* head = Bone(walker, "Head");
  ASSERT_TRUE(hips && head);
  EXPECT_LT(hips->position().y, 0.35f) << "lies on the floor";
  EXPECT_LT(head->position().y, 0.4f);
  // The hit came from z = 2, so the push is towards negative z.
  EXPECT_LT(hips->position().z, -0.2f) << "thrown away from the hit";
  EXPECT_GT(hips->position().y, -0.05f) << "not through the floor";
  // The limbs still meet where they are joined: the knee is where the thigh ends.
  Transform* thigh = Bone(walker, "LeftUpperLeg");
  Transform* shin = Bone(walker, "LeftLowerLeg");
  ASSERT_TRUE(thigh && shin);
  // The thigh's own space puts its lower end at y = -0.43, which is where the shin's origin should
  // be.
  const Vec3 kneeFromThigh = thigh->TransformPoint({0, -0.43f, 0});
  EXPECT_LT(Distance(kneeFromThigh, shin->position()), 0.05f);
  // Smaller bones ride with their part.
  Transform* foot = walker->transform()->Find("LeftLowerLeg/LeftFoot");
  ASSERT_NE(foot, nullptr);
  // Much tighter than the knee: the foot is a child of the shin and follows it exactly, while a
  // joint may give a little.
  EXPECT_LT(Distance(foot->position(), shin->TransformPoint({0, -0.42f, 0})), 1e-3f);
}

TEST_F(RagdollTest, GoingLimpTwiceOnlyPushesAndABodyWithoutTheBonesHasNoParts) {
  Floor();
  Walker({0, 0, 0});
  Frames(1);
  ragdoll->GoLimp();
  const std::size_t parts = ragdoll->parts().size();
  // Already limp, so the parts are not built a second time and the call just sets them moving.
  ragdoll->KnockDown({0, 0, 3});
  EXPECT_EQ(ragdoll->parts().size(), parts);
  EXPECT_NEAR(ragdoll->parts().front()->velocity().z, 3, 1e-3f);

  GameObject* bare = GameObject::Create("Bare");
  auto* bareRagdoll = bare->AddComponent<Ragdoll>();
  // Without bones the object still counts as limp, with no parts to simulate; the frames that
  // follow run it in that state.
  bareRagdoll->GoLimp();
  EXPECT_TRUE(bareRagdoll->isLimp());
  EXPECT_TRUE(bareRagdoll->parts().empty());
  Frames(10);
}

}  // namespace
}  // namespace hc::character::testing
