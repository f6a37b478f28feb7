/*
 * Checks wheel suspension, ground contact, motor, brakes and steering on a simple four-wheeled
 * car. Car builds a box body with wheel colliders on child objects and records the wheels in a
 * shared list, which the tests then use to drive and inspect them. Most tests first let the car
 * settle on the ground, because torque and steering act through tyre contact.
 */
#include "engine/physics/wheel_collider.h"

#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class WheelColliderTest : public PhysicsTest {
 protected:
  // A 1000 kg box car, 2 × 1 × 4 m, with four wheels at (±0.9, -0.3, ±1.4).
  Rigidbody* Car(const Vec3& position) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->setPosition(position);
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = 1000;
    car->AddComponent<BoxCollider>()->size = {2, 1, 4};
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {1.4f, -1.4f}) {
        GameObject* w = GameObject::Create(z > 0 ? "Front" : "Rear");
        w->transform()->SetParent(car->transform(), false);
        w->transform()->setLocalPosition({x, -0.3f, z});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.4f;
        wheel->suspensionDistance = 0.3f;
        wheels.push_back(wheel);
      }
    }
    return body;
  }
  // Filled by Car in loop order, left side first and front before rear: 0 is front left, 1 rear
  // left, 2 front right and 3 rear right. The tests pick wheels by these indices.
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, CarSettlesOnItsWheelsAtTheTargetPosition) {
  Ground();
  // Fully extended wheels reach 0.3 + 0.3 + 0.4 = 1.0 m below the car's origin, so the car starts
  // with 0.2 m to drop and has to settle.
  Rigidbody* car = Car({0, 1.2f, 0});
  Steps(150);
  for (WheelCollider* w : wheels) {
    ASSERT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // Each wheel carries a quarter of the weight, 2452.5 N; the wide margin allows for remaining
    // suspension movement.
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 150);
    EXPECT_NEAR(w->sprungMass(), 250, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
  }
  // Target 0.5 of 0.3 m travel: the wheel centres sit 0.4 m up, 0.15 m below the mounts.
  EXPECT_NEAR(car->position().y, 0.4f + 0.15f + 0.3f, 0.02f);
  Vec3 pose;
  Quat rotation;
  wheels[0]->GetWorldPose(pose, rotation);
  EXPECT_NEAR(pose.y, 0.4f, 0.02f);
  EXPECT_NEAR(glm::length(car->velocity()), 0, 0.01f);
}

TEST_F(WheelColliderTest, WheelsOverAHoleAreNotGrounded) {
  StaticBox("Ground", {0, -0.5f, 10}, {20, 1, 20});  // ends at z = 0: the rear wheels overhang
  // The mounts sit at 0.9 - 0.3 = 0.6 m, and travel plus radius reaches 0.7 m down, so the front
  // wheels touch with 0.1 m to spare. Freezing the body keeps it from tipping into the gap.
  Rigidbody* car = Car({0, 0.9f, 0});
  car->useGravity = false;
  car->constraints = kFreezeAll;
  Steps(2);
  for (WheelCollider* w : wheels) {
    bool front = w->gameObject()->name() == "Front";
    EXPECT_EQ(w->isGrounded(), front) << w->gameObject()->name();
    WheelHit hit;
    EXPECT_EQ(w->GetGroundHit(hit), front);
  }
  // Out of reach the wheel hangs fully extended.
  Vec3 pose;
  Quat rotation;
  wheels[1]->GetWorldPose(pose, rotation);
  // This is a rear wheel: mount at 0.6 m, less the full travel of 0.3 m, gives a centre at 0.3 m.
  EXPECT_NEAR(pose.y, 0.9f - 0.3f - 0.3f, 1e-4f);
}

TEST_F(WheelColliderTest, MotorDrivesForwardAndBrakesHold) {
  Ground();
  Rigidbody* car = Car({0, 1.2f, 0});
  Steps(100);
  for (WheelCollider* w : wheels) w->motorTorque = 400;
  Steps(100);
  EXPECT_GT(car->velocity().z, 2.5f);
  EXPECT_NEAR(car->velocity().x, 0, 0.05f);
  EXPECT_GT(wheels[0]->rpm(), 0);
  for (WheelCollider* w : wheels) {
    // The drive has to be cleared as well, or motor and brake would work against each other.
    w->motorTorque = 0;
    w->brakeTorque = 5000;
  }
  Steps(150);
  EXPECT_NEAR(car->velocity().z, 0, 0.05f);
}

TEST_F(WheelColliderTest, SteeredWheelsTurnTheCar) {
  Ground();
  Rigidbody* car = Car({0, 1.2f, 0});
  Steps(100);
  for (WheelCollider* w : wheels) {
    w->motorTorque = 400;
    if (w->gameObject()->name() == "Front") w->steerAngle = 20;
  }
  Steps(150);
  EXPECT_GT(car->angularVelocity().y, 0.05f) << "turning right about up";
  EXPECT_GT(car->transform()->forward().x, 0.1f);
  Vec3 pose;
  Quat rotation;
  wheels[0]->GetWorldPose(pose, rotation);
  // The axle shows the steering whatever the spin.
  EXPECT_NEAR(Angle(rotation * vec3::right, car->rotation() * vec3::right), 20, 0.5f);
}

}  // namespace
}  // namespace hc::testing
