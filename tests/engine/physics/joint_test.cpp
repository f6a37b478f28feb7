#include <cmath>

#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A 1 m box hanging with its top face's middle on the anchor, tied to `other` (the world when
  // null).
  template <class J, class F>
  J* Hang(Rigidbody* body, Rigidbody* other, F&& configure) {
    return AddConfigured<J>(body->gameObject(), [&](J& j) {
      j.anchor = {0, 0.5f, 0};
      if (other) j.connectedBody = other;
      configure(j);
    });
  }
};

TEST_F(JointTest, HingeToTheWorldSwingsOnlyAboutItsAxisAndKeepsItsAnchor) {
  Rigidbody* box = DynamicBox("Box", {0, 5, 0});
  HingeJoint* hinge = Hang<HingeJoint>(box, nullptr, [](HingeJoint& j) { j.axis = vec3::forward; });
  Steps(1);
  ASSERT_TRUE(hinge->isActing());
  // A sideways and a forward push: only the sideways one can turn the hinge.
  box->AddForce({3, 0, 3}, ForceMode::VelocityChange);
  float maxAngle = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const Vec3 top = box->transform()->TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(Distance(top, {0, 5.5f, 0}), 0, 0.02f) << "step " << i;
    EXPECT_NEAR(box->transform()->position().z, 0, 0.02f) << "step " << i;
    maxAngle = std::max(maxAngle, std::abs(hinge->angle()));
  }
  EXPECT_GT(maxAngle, 20);
}

TEST_F(JointTest, HingeAngleGrowsAsTheOwnBodyTurnsAboutTheAxis) {
  Rigidbody* box = DynamicBox("Box", {0, 5, 0});
  box->useGravity = false;
  HingeJoint* hinge = Hang<HingeJoint>(box, nullptr, [](HingeJoint& j) { j.axis = vec3::right; });
  Steps(1);
  box->AddTorque({2, 0, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_GT(hinge->angle(), 5);
  // Turning about +x carries the box's bottom backwards, towards -z.
  EXPECT_LT(box->transform()->TransformPoint({0, -0.5f, 0}).z, 0);
}

TEST_F(JointTest, HingeLimitsHoldAFallingLid) {
  // A lid sticking out sideways from its hinge falls under gravity only as far as the limit.
  Rigidbody* lid = DynamicBox("Lid", {1.5f, 5, 0});
  AddConfigured<HingeJoint>(lid->gameObject(), [](HingeJoint& j) {
    j.anchor = {-0.5f, 0, 0};
    j.axis = vec3::forward;
    j.useLimits = true;
    j.minAngle = -30;
    j.maxAngle = 30;
  });
  Steps(150);
  const Vec3 along = lid->transform()->right();
  const float drop = glm::degrees(std::asin(std::clamp(-along.y, -1.0f, 1.0f)));
  EXPECT_NEAR(drop, 30, 3);
}

TEST_F(JointTest, ConeTwistChainHangsTogetherWithinItsSwingLimit) {
  Rigidbody* top = DynamicBox("Top", {0, 5, 0});
  AddConfigured<ConeTwistJoint>(top->gameObject(), [](ConeTwistJoint& j) {
    j.anchor = {0, 0.5f, 0};
    j.axis = vec3::down;
  });
  Rigidbody* bottom = DynamicBox("Bottom", {0, 4, 0});
  ConeTwistJoint* knee = Hang<ConeTwistJoint>(bottom, top, [](ConeTwistJoint& j) {
    j.axis = vec3::down;
    j.swingAxis = vec3::right;
    j.swingLimit1 = 20;
    j.swingLimit2 = 20;
  });
  Steps(1);
  ASSERT_TRUE(knee->isActing());
  // Kick the bottom box sideways hard: it bends at the joint no more than the limit.
  bottom->AddForce({6, 0, 0}, ForceMode::VelocityChange);
  float maxBend = 0;
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    const Vec3 joinTop = top->transform()->TransformPoint({0, -0.5f, 0});
    const Vec3 joinBottom = bottom->transform()->TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(Distance(joinTop, joinBottom), 0, 0.05f) << "step " << i;
    maxBend = std::max(maxBend, Angle(top->transform()->up(), bottom->transform()->up()));
  }
  EXPECT_GT(maxBend, 10);
  EXPECT_LT(maxBend, 26);
}

TEST_F(JointTest, JoinedBodiesDoNotPushEachOtherApartUnlessAsked) {
  for (bool collide : {false, true}) {
    Rigidbody* a = DynamicBox("A", {0, 5, 0});
    Rigidbody* b = DynamicBox("B", {0, 5.6f, 0});  // overlapping by 0.4 m
    a->useGravity = b->useGravity = false;
    AddConfigured<ConeTwistJoint>(b->gameObject(), [&](ConeTwistJoint& j) {
      j.connectedBody = a;
      j.axis = vec3::up;
      j.enableCollision = collide;
    });
    Steps(30);
    EXPECT_EQ(a->velocity() == vec3::zero && b->velocity() == vec3::zero, !collide)
        << "collide " << collide;
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Steps(1);
  }
}

TEST_F(JointTest, JointFollowsItsBodyThroughAShapeChangeAndLetsGoWhenTheOtherBodyGoes) {
  Rigidbody* anchorBox = DynamicBox("Anchor", {0, 6, 0});
  anchorBox->isKinematic = true;
  Rigidbody* box = DynamicBox("Box", {0, 5, 0});
  ConeTwistJoint* joint = Hang<ConeTwistJoint>(box, anchorBox, [](ConeTwistJoint& j) {
    j.axis = vec3::down;
  });
  Steps(10);
  ASSERT_TRUE(joint->isActing());
  // A collider added off-centre moves the body's centre of mass; the joint still holds the top.
  GameObject* extra = GameObject::Create("Extra");
  extra->transform()->SetParent(box->transform(), false);
  extra->transform()->setLocalPosition({0, -1, 0});
  extra->AddComponent<SphereCollider>();
  Steps(20);
  EXPECT_TRUE(joint->isActing());
  EXPECT_NEAR(Distance(box->transform()->TransformPoint({0, 0.5f, 0}), {0, 5.5f, 0}), 0, 0.05f);
  // The connected body goes: the box falls free and nothing holds it again.
  Destroy(anchorBox->gameObject());
  Steps(30);
  EXPECT_FALSE(joint->isActing());
  EXPECT_LT(box->transform()->position().y, 4);
}

}  // namespace
}  // namespace hc::testing
