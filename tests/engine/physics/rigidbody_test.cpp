/*
 * Exercises how rigid bodies react to forces, torques, drag, gravity, constraints, kinematic moves
 * and changes to the centre of mass. Each test builds its objects, sets some state, advances the
 * simulation with Steps and compares velocities or positions with values worked out by hand.
 * FloatingBox supplies bodies free of gravity and angular drag, so their motion comes from the
 * test's own input. Expected speeds are written in terms of kStep, which ties them to the number
 * of steps run between acting and reading.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // With no angular drag a spin stays constant between steps, so tests can compare it with a fixed
  // value; a test that wants drag sets it afterwards.
  Rigidbody* FloatingBox(float mass) {
    Rigidbody* body = DynamicBox("Box", {0, 10, 0}, mass);
    body->useGravity = false;
    body->angularDrag = 0;
    return body;
  }
};

// Force and Impulse divide by the mass, Force and Acceleration multiply by the step. With mass 2
// and push 4, Force gives 2 * kStep, Acceleration 4 * kStep, Impulse 2 and VelocityChange 4. The
// first two stay pending until the next step, while the other two show in velocity() at once.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
  const float mass = 2;
  const Vec3 push{4, 0, 0};
  const struct {
    ForceMode mode;
    float atOnce;     // Δv before any step
    float afterStep;  // Δv after the step that follows
  } cases[] = {
      {ForceMode::Force, 0, 4 / mass * kStep},
      {ForceMode::Acceleration, 0, 4 * kStep},
      {ForceMode::Impulse, 4 / mass, 4 / mass},
      {ForceMode::VelocityChange, 4, 4},
  };
  for (const auto& c : cases) {
    Rigidbody* body = FloatingBox(mass);
    Steps(1);
    body->AddForce(push, c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce, 1e-5f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
    // A force lasts one step only.
    Steps(3);
    EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
    // Every case creates its box at the same spot, so the old one is destroyed and a step run
    // before the next is built; otherwise the boxes would overlap and push each other.
    Destroy(body->gameObject());
    Steps(1);
  }
}

TEST_F(RigidbodyTest, TorqueModesAndRelativeForcesUseTheBodyFrame) {
  Rigidbody* body = FloatingBox(1);
  // A quarter turn about up carries local +z onto world +x, so a force wrongly applied in world
  // axes would show up in z instead.
  body->transform()->setRotation(AngleAxis(90, vec3::up));
  Steps(1);
  body->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);  // local forward is world +x
  EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
  body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->angularVelocity().y, 3, 1e-4f);
  // Acceleration ignores the inertia: 2 rad/s² over one step.
  Rigidbody* other = FloatingBox(5);
  Steps(1);
  other->AddTorque({2, 0, 0}, ForceMode::Acceleration);
  Steps(1);
  EXPECT_NEAR(other->angularVelocity().x, 2 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, DragScalesVelocityEveryStep) {
  Rigidbody* body = FloatingBox(1);
  body->drag = 5;
  body->angularDrag = 2;
  Steps(1);
  body->setVelocity({10, 0, 0});
  body->setAngularVelocity({0, 4, 0});
  Steps(10);
  // Drag is applied implicitly: each step divides the velocity by 1 + drag * kStep, so ten steps
  // divide it by the tenth power. Multiplying by 1 - drag * kStep would give a slightly different
  // result.
  EXPECT_NEAR(body->velocity().x, 10 / std::pow(1 + 5 * kStep, 10.0f), 1e-3f);
  EXPECT_NEAR(body->angularVelocity().y, 4 / std::pow(1 + 2 * kStep, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, GravityChangesAtRunTimeReachAwakeAndSleepingBodies) {
  EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
  Ground();
  Rigidbody* resting = DynamicBox("Resting", {5, 0.5f, 0});
  // The height keeps this box in free fall for the whole test, so its speed depends on gravity
  // alone.
  Rigidbody* falling = DynamicBox("Falling", {0, 200, 0});
  Steps(200);
  ASSERT_TRUE(resting->IsSleeping());
  // Only the change since this reading is compared, which removes the speed gained under the old
  // gravity: ten steps at 5 m/s² add 50 * kStep.
  const float before = falling->velocity().y;
  Physics::setGravity({0, 5, 0});
  Steps(10);
  EXPECT_NEAR(falling->velocity().y - before, 5 * 10 * kStep, 1e-3f);
  // The sleeping box keeps still until woken, then rises.
  EXPECT_NEAR(resting->position().y, 0.5f, 0.02f);
  resting->WakeUp();
  Steps(10);
  EXPECT_GT(resting->velocity().y, 0.5f);
}

TEST_F(RigidbodyTest, GravityAndKinematicFlagsApplyWhenChanged) {
  Rigidbody* body = DynamicBox("Box", {0, 10, 0});
  body->useGravity = false;
  Steps(10);
  EXPECT_EQ(body->velocity(), vec3::zero);
  body->useGravity = true;
  Steps(10);
  EXPECT_NEAR(body->velocity().y, -9.81f * 10 * kStep, 1e-3f);

  // The box is still falling when it turns kinematic, so holding its position exactly also shows
  // that the leftover speed no longer moves it.
  body->isKinematic = true;
  const Vec3 held = body->transform()->position();
  Steps(10);
  EXPECT_EQ(body->transform()->position(), held);
  // A kinematic body follows its transform; a dynamic one lands on it.
  body->transform()->setPosition({0, 2, 0});
  Rigidbody* box = DynamicBox("Falling", {0, 4, 0});
  Steps(100);
  EXPECT_EQ(body->transform()->position(), Vec3(0, 2, 0));
  // Half a metre of each unit box lies between the centres, so the upper one rests at 2 + 0.5 +
  // 0.5 = 3.
  EXPECT_NEAR(box->position().y, 3, 0.05f);
}

TEST_F(RigidbodyTest, KinematicMovePositionTravelsAndPushes) {
  Ground();
  Rigidbody* pusher = DynamicBox("Pusher", {0, 0.5f, 0});
  pusher->isKinematic = true;
  Rigidbody* box = DynamicBox("Box", {1.5f, 0.5f, 0});
  Steps(5);
  for (int i = 1; i <= 50; ++i) {
    // The target is absolute and computed from i, so it does not add up rounding errors: the last
    // one is 0.04 * 50 = 2.
    pusher->MovePosition({0.04f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
  // The pusher's face ends at x = 2.5, which puts a box in contact with it near x = 3. The bound
  // of 2.4 is loose, yet far beyond the start at 1.5.
  EXPECT_GT(box->position().x, 2.4f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
  Rigidbody* body = DynamicBox("Box", {0, 10, 0});
  body->useGravity = false;
  body->setVelocity({1, 0, 0});
  Steps(5);
  body->transform()->setPosition({50, 10, 0});
  Steps(1);
  // The teleport discards the distance covered before it but keeps the velocity, so one step at 1
  // m/s from x = 50 ends at 50 + kStep.
  EXPECT_NEAR(body->position().x, 50 + kStep, 1e-3f);
  EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassDecidesWhereForcesTurnTheBody) {
  Rigidbody* body = FloatingBox(1);
  Steps(1);
  EXPECT_NEAR(glm::length(body->centerOfMass()), 0, 1e-5f);
  // Moving the centre of mass must not move the body: position() stays at the transform's origin,
  // and only worldCenterOfMass() shifts, to (1, 10, 0).
  body->setCenterOfMass({1, 0, 0});
  EXPECT_NEAR(glm::length(body->worldCenterOfMass() - Vec3(1, 10, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(body->position() - Vec3(0, 10, 0)), 0, 1e-4f);
  body->AddForceAtPosition({0, 1, 0}, body->worldCenterOfMass(), ForceMode::Impulse);
  EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-5f);
  // The lever arm from the centre of mass to the origin is (-1, 0, 0), and (-1,0,0) × (0,1,0) =
  // (0,0,-1), so the spin is negative about z. The push before went through the centre and had no
  // arm.
  body->AddForceAtPosition({0, 1, 0}, body->transform()->position(), ForceMode::Impulse);
  EXPECT_LT(body->angularVelocity().z, -0.1f);
  // The transform turns about the centre of mass, which stays on its straight path.
  const Vec3 com = body->worldCenterOfMass();
  const Vec3 v = body->velocity();
  Steps(10);
  EXPECT_NEAR(glm::length(body->worldCenterOfMass() - (com + v * (10 * kStep))), 0, 1e-3f);
  EXPECT_NEAR(glm::length(body->transform()->position() - body->worldCenterOfMass()), 1, 1e-3f);
}

TEST_F(RigidbodyTest, AutomaticCentreOfMassFollowsChildColliders) {
  GameObject* root = GameObject::Create("Root");
  auto* body = root->AddComponent<Rigidbody>();
  for (float x : {1.0f, 3.0f}) {
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(root->transform());
    part->transform()->setLocalPosition({x, 0, 0});
    part->AddComponent<BoxCollider>();
  }
  // Two equal boxes at x = 1 and x = 3 balance at x = 2. No step has run, so the value must
  // already include colliders added after the body.
  EXPECT_NEAR(body->centerOfMass().x, 2, 1e-4f);
  // An explicit centre replaces the computed one until ResetCenterOfMass brings the automatic
  // value back.
  body->setCenterOfMass({0, -1, 0});
  EXPECT_NEAR(body->centerOfMass().y, -1, 1e-6f);
  body->ResetCenterOfMass();
  EXPECT_NEAR(body->centerOfMass().x, 2, 1e-4f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
  Rigidbody* body = FloatingBox(1);
  body->constraints = kFreezePositionX | kFreezeRotation;
  Steps(1);
  body->AddForce({3, 3, 0}, ForceMode::VelocityChange);
  body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  Steps(5);
  // Frozen axes are compared exactly, because a constraint must cancel the motion entirely; the
  // free y axis keeps its 3 m/s.
  EXPECT_EQ(body->velocity().x, 0);
  EXPECT_NEAR(body->velocity().y, 3, 1e-4f);
  EXPECT_EQ(body->angularVelocity(), vec3::zero);
  EXPECT_EQ(body->transform()->position().x, 0);
}

TEST_F(RigidbodyTest, PointVelocityAddsTheSpin) {
  Rigidbody* body = FloatingBox(1);
  Steps(1);
  body->setVelocity({1, 0, 0});
  body->setAngularVelocity({0, 2, 0});
  // The offset r is measured from the centre of mass, not from the transform's origin, and the
  // spin's share is added to the linear velocity.
  Vec3 v = body->GetPointVelocity(body->worldCenterOfMass() + Vec3(0, 0, 1));
  EXPECT_NEAR(v.x, 1 + 2, 1e-5f);  // ω × r = (0,2,0) × (0,0,1) = (2,0,0)
  EXPECT_NEAR(v.z, 0, 1e-5f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStatic) {
  Ground();
  Rigidbody* body = DynamicBox("Box", {0, 5, 0});
  Steps(10);
  body->setEnabled(false);
  const float y = body->transform()->position().y;
  Steps(20);
  EXPECT_EQ(body->transform()->position().y, y);
  RaycastHit hit;
  // The ray starts above the box and meets it before the ground, so the hit shows that the
  // collider still exists while the hit reports no rigidbody.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, vec3::down, hit));
  EXPECT_EQ(hit.collider->gameObject(), body->gameObject());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  body->setEnabled(true);
  Steps(20);
  // Once enabled again the body falls on from where it was held.
  EXPECT_LT(body->transform()->position().y, y - 0.1f);
}

}  // namespace
}  // namespace hc::testing
