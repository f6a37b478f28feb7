/*
 * Drives a car with key presses and fixed physics steps, on the ground and in the air, and checks
 * its torques, brakes, steering, skid marks, ramp wheel and speed readings. Settled provides the
 * usual start: ground, a skid-mark renderer, then a car with a driver that has had a second to
 * come to rest. The order matters, because the motor picks up the renderer during set-up and
 * counts itself airborne without one. Several readings describe the step before, so some tests
 * step twice before checking.
 */
#include "game/vehicles/car_motor.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

using hc::KeyCode;

class CarMotorTest : public VehicleTest {
 protected:
  static constexpr hc::Vec3 kRest{0, 0.85f, 0};
  // The brake torque on the wheels while the car is parked, ten times what the hand brake applies.
  static constexpr float kParkingBrake = 350000;

  // A car with a driver that has settled on the ground with its skid-mark renderer.
  Car Settled(bool flightModel = false) {
    Ground();
    // Has to exist before the car is made, or the motor would treat the car as airborne and the
    // ground controls would do nothing.
    marks = SkidmarkRenderer();
    Car car = MakeCar(kRest, flightModel);
    Steps(50);
    return car;
  }
  hc::Vec3 Velocity(const Car& car) const { return car.body->velocity(); }

  hc::skidmarks::Skidmarks* marks = nullptr;
};

TEST_F(CarMotorTest, SetUpGathersRampsSetsTheStrongGravityAndStartsTheRampWheelOff) {
  // The name match ignores case and accepts "ramp" anywhere in the name, so "Ramp A" and "bigRAMP"
  // are gathered in creation order. "Road" does not match, and the inactive object is passed over.
  hc::GameObject::Create("Ramp A");
  hc::GameObject::Create("Road");
  hc::GameObject::Create("bigRAMP");
  hc::GameObject::Create("rampHidden")->SetActive(false);
  hc::GameObject* spare = hc::GameObject::Create("Spare");
  marks = SkidmarkRenderer();
  Configure([&] {
    auto* go = hc::GameObject::Create("Car");
    auto* body = go->AddComponent<hc::Rigidbody>();
    go->AddComponent<hc::BoxCollider>();
    auto* motor = go->AddComponent<CarMotor>();
    motor->body = body;
    motor->centerOfMass = {0, -0.4f, 0.2f};
    motor->rampWheel = spare;
    Wheel wheel;
    // A value that set-up must overwrite; -1 stands for a wheel with no strip in progress.
    wheel.lastSkid = 7;
    motor->wheels = {wheel};
    return std::vector<hc::GameObject*>{go};
  });
  auto* motor = hc::GameObject::Find("Car")->GetComponent<CarMotor>();
  EXPECT_EQ(hc::Physics::gravity(), hc::Vec3(0, -20.81f, 0));
  ASSERT_EQ(motor->ramps.size(), 2u);
  EXPECT_EQ(motor->ramps[0]->gameObject()->name(), "Ramp A");
  EXPECT_EQ(motor->ramps[1]->gameObject()->name(), "bigRAMP");
  EXPECT_EQ(motor->body->centerOfMass(), hc::Vec3(0, -0.4f, 0.2f));
  EXPECT_FALSE(spare->activeSelf());
  EXPECT_EQ(motor->wheels[0].lastSkid, -1);
  EXPECT_EQ(motor->wheels[0].skidmark, marks);
  EXPECT_TRUE(motor->parked);
}

TEST_F(CarMotorTest, WithoutADriverOnlyTheParkingBrakeActs) {
  Ground();
  Car car = MakeCar(kRest, false, false);
  // Held throughout, to show that the throttle has no effect without a driver.
  Press(KeyCode::UpArrow);
  Steps(30);
  for (hc::WheelCollider* w : car.wheels) EXPECT_EQ(w->brakeTorque, kParkingBrake);
  EXPECT_TRUE(car.motor->parked);
  EXPECT_EQ(car.motor->currentTorque, 0);
  EXPECT_EQ(car.motor->velocity, 0);
  EXPECT_NEAR(car.root->transform()->position().z, 0, 0.01f);
}

TEST_F(CarMotorTest, ThrottleLeavesTheParkingBrakeAndReachesTheWheelsOneStepLater) {
  Car car = Settled();
  for (hc::WheelCollider* w : car.wheels) ASSERT_EQ(w->brakeTorque, kParkingBrake);
  Press(KeyCode::UpArrow);
  Steps(1);
  EXPECT_FALSE(car.motor->parked);
  // The motor records the new torque after it has served the wheels, so they still show 0 in this
  // step and receive the 20000 in the next.
  EXPECT_EQ(car.motor->currentTorque, 20000);
  for (hc::WheelCollider* w : car.wheels) {
    EXPECT_EQ(w->brakeTorque, 0);
    EXPECT_EQ(w->motorTorque, 0);
  }
  // 200000 along the nose on 2000 kg for one step.
  EXPECT_NEAR(Velocity(car).z, 2, 0.3f);
  Steps(1);
  EXPECT_EQ(car.wheels[0]->motorTorque, 0) << "a steering wheel";
  EXPECT_EQ(car.wheels[2]->motorTorque, 20000) << "a driven wheel";
  // Measured from the distance covered in the step before: about 2 metres a second is roughly 4.5
  // miles per hour.
  EXPECT_GT(car.motor->velocity, 3);
  Release(KeyCode::UpArrow);
  Steps(1);
  EXPECT_EQ(car.motor->currentTorque, 0);
  // Letting go of the throttle does not bring the parking brake back.
  EXPECT_FALSE(car.motor->parked);
}

TEST_F(CarMotorTest, SteeringKeysSetTheSteeredWheelsOnly) {
  Car car = Settled();
  struct Case {
    std::vector<KeyCode> held;
    float angle;
  };
  // With both arrows held the right one wins; it does not cancel the left to 0.
  for (const Case& c : std::vector<Case>{{{}, 0},
                                         {{KeyCode::LeftArrow}, -20},
                                         {{KeyCode::RightArrow}, 20},
                                         {{KeyCode::LeftArrow, KeyCode::RightArrow}, 20},
                                         {{KeyCode::A}, -20},
                                         {{KeyCode::D}, 20}}) {
    for (KeyCode k : c.held) Press(k);
    Steps(1);
    EXPECT_EQ(car.motor->steerAngle, c.angle) << c.held.size() << " keys";
    EXPECT_EQ(car.wheels[0]->steerAngle, c.angle);
    EXPECT_EQ(car.wheels[1]->steerAngle, c.angle);
    EXPECT_EQ(car.wheels[2]->steerAngle, 0);
    for (KeyCode k : c.held) Release(k);
    // A key changes once per frame: let the releases land before the next presses.
    Steps(1);
  }
}

TEST_F(CarMotorTest, UpAndDownTogetherCancelTheForcesReleaseTheBrakesAndEndInReverse) {
  Car car = Settled();
  Press(KeyCode::UpArrow);
  Press(KeyCode::DownArrow);
  Steps(1);
  // Down has the last word on the torque, while the two pushes on the body are equal and opposite
  // and leave it standing.
  EXPECT_EQ(car.motor->currentTorque, -20000);
  EXPECT_FALSE(car.motor->parked);
  for (hc::WheelCollider* w : car.wheels) EXPECT_EQ(w->brakeTorque, 0);
  EXPECT_NEAR(Velocity(car).z, 0, 0.05f);
}

TEST_F(CarMotorTest, TheHandBrakeLoosensTheUnsteeredWheelsUntilTheNextThrottle) {
  Car car = Settled();
  // One step of throttle takes the parking brake off first; otherwise its torque would still be on
  // the wheels in the checks below.
  Press(KeyCode::UpArrow);
  Steps(1);
  Release(KeyCode::UpArrow);
  Press(KeyCode::B);
  Steps(1);
  Release(KeyCode::B);
  Steps(1);
  // The key was released a step earlier, so these values show that the hand brake's effect
  // outlasts the key.
  for (int i : {2, 3}) {
    EXPECT_EQ(car.wheels[i]->sidewaysFriction.stiffness, 0.5f);
    EXPECT_EQ(car.wheels[i]->sidewaysFriction.extremumValue, 1.0f) << "the rest of the curve stays";
    EXPECT_EQ(car.wheels[i]->brakeTorque, 35000);
  }
  for (int i : {0, 1}) {
    EXPECT_EQ(car.wheels[i]->sidewaysFriction.stiffness, 1.0f);
    EXPECT_EQ(car.wheels[i]->brakeTorque, 0);
  }
  Press(KeyCode::DownArrow);
  Steps(1);
  // The throttle clears the brake torque, but the lowered stiffness stays.
  EXPECT_EQ(car.wheels[2]->brakeTorque, 0);
  EXPECT_EQ(car.wheels[2]->sidewaysFriction.stiffness, 0.5f);
}

TEST_F(CarMotorTest, WithoutASkidmarksObjectTheCarIsAlwaysAirborneAndTheFlightModelFliesIt) {
  Ground();
  // No skid-mark renderer is made here on purpose. The motor then reports its wheels up even
  // though the colliders touch the ground, so the parking brake stays on and the ground throttle
  // is ignored.
  Car car = MakeCar(kRest, true);
  Steps(50);
  Press(KeyCode::UpArrow);
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    ASSERT_TRUE(car.motor->wheelsUp) << "step " << i;
    ASSERT_TRUE(car.wheels[0]->isGrounded());
  }
  EXPECT_TRUE(car.motor->parked);
  EXPECT_EQ(car.motor->currentTorque, 0);
  for (hc::WheelCollider* w : car.wheels) EXPECT_EQ(w->brakeTorque, kParkingBrake);
  EXPECT_NEAR(Velocity(car).z, 0, 0.05f);
  // Up Arrow is also the "Vertical" axis: the flight model's throttle rises.
  EXPECT_GT(car.aircraft->Throttle, 0);
}

TEST_F(CarMotorTest, AWheelAtRestCountsAsSlidingAndLaysOneMark) {
  Car car = Settled();
  for (const Wheel& w : car.motor->wheels) {
    EXPECT_TRUE(w.skidding);
    EXPECT_GE(w.lastSkid, 0);
  }
  // One for each wheel, although the car has rested for many steps: a wheel that stays put adds no
  // further marks.
  EXPECT_EQ(marks->marks().count(), 4);
}

TEST_F(CarMotorTest, RollingWheelsLayNothingAndASidewaysSlideLaysAStrip) {
  Car car = Settled();
  Press(KeyCode::UpArrow);
  Steps(3);
  Release(KeyCode::UpArrow);
  for (const Wheel& w : car.motor->wheels) {
    EXPECT_FALSE(w.skidding);
    EXPECT_EQ(w.lastSkid, -1);
  }
  const int before = marks->marks().count();
  car.body->setVelocity({6, 0, 0});
  // The step measures the motion of the step before it.
  Steps(2);
  const Wheel& rear = car.motor->wheels[2];
  ASSERT_TRUE(rear.skidding);
  const int first = rear.lastSkid;
  // A strip is a chain of marks linked backwards through lastIndex, and -1 marks its beginning.
  // The next step's mark must point back to this one.
  EXPECT_EQ(marks->marks().Get(first)->lastIndex, -1);
  EXPECT_NEAR(marks->marks().Get(first)->intensity, 0.8f, 1e-6f);
  Steps(1);
  ASSERT_TRUE(rear.skidding);
  EXPECT_EQ(marks->marks().Get(rear.lastSkid)->lastIndex, first);
  // Four wheels laid one mark in each of two sliding steps. The first step after the push laid
  // none, because it still measured the earlier motion.
  EXPECT_EQ(marks->marks().count(), before + 8);
}

TEST_F(CarMotorTest, AWheelLeavingTheGroundEndsItsStrip) {
  Car car = Settled();
  const int restMark = car.motor->wheels[0].lastSkid;
  car.root->transform()->setPosition(kRest + hc::Vec3(0, 3, 0));
  // The wheels find the ground gone in the physics step after the move.
  Steps(2);
  for (const Wheel& w : car.motor->wheels) {
    EXPECT_FALSE(w.skidding);
    EXPECT_EQ(w.lastSkid, -1);
  }
  EXPECT_TRUE(car.motor->wheelsUp);
  const hc::Vec3 lastGrounded = car.motor->wheels[0].lastPosition;
  Steps(1);
  EXPECT_EQ(car.motor->wheels[0].lastPosition, lastGrounded) << "kept while in the air";
  // Falling 3 m under a gravity of 20.81 takes about 0.54 s, or 27 steps, so 40 leave time to
  // land.
  Steps(40);
  ASSERT_FALSE(car.motor->wheelsUp);
  const Wheel& w = car.motor->wheels[0];
  ASSERT_GE(w.lastSkid, 0);
  // The landing strip is a new one, begun after the lift.
  int start = w.lastSkid;
  while (marks->marks().Get(start)->lastIndex >= 0) start = marks->marks().Get(start)->lastIndex;
  // Had the old strip gone on across the jump, walking its links back would have ended at the rest
  // mark or earlier.
  EXPECT_GT(start, restMark + 1);
}

TEST_F(CarMotorTest, TheLastRampInTheListDecidesTheRampWheelAndDestroyedRampsAreSkipped) {
  Ground();
  marks = SkidmarkRenderer();
  // Created before the car, since set-up gathers the ramps, and before the far one, so that the
  // far one is last in the list. At 30 away that one keeps the wheel off, whatever the near ramp
  // would say.
  hc::GameObject::Create("RampNear")->transform()->setPosition({0, 0, 10});
  hc::GameObject* far = hc::GameObject::Create("RampFar");
  far->transform()->setPosition({0, 0, 30});
  hc::GameObject* spare = hc::GameObject::Create("Spare");
  Car car = MakeCar(kRest);
  car.motor->rampWheel = spare;
  Steps(1);
  EXPECT_FALSE(spare->activeSelf());
  // The motor's list still has an entry for this ramp; skipping it makes the near ramp, 10 away,
  // the deciding one.
  hc::Destroy(far);
  Steps(2);
  EXPECT_TRUE(spare->activeSelf());
}

TEST_F(CarMotorTest, TheFirstDrivenStepAfterAWaitMeasuresSpeedOverTheWholeWait) {
  Ground();
  marks = SkidmarkRenderer();
  Car car = MakeCar(kRest, false, false);
  Steps(100);
  EXPECT_EQ(car.motor->velocity, 0);
  // The clock as it will read in the driven step. Steps without a driver leave the motor's stored
  // position and time alone, so moving 1 m is spread over about 2 s and gives roughly 1.1 miles
  // per hour.
  const float waited = hc::Time::fixedTime() + kStep;
  hc::Vec3 p = car.root->transform()->position();
  car.root->transform()->setPosition(p + hc::Vec3(0, 0, 1));
  car.motor->hasDriver = true;
  Steps(1);
  const float perMph = CarMotor::kMilesPerHour;
  EXPECT_NEAR(car.motor->velocity, 1 / waited * perMph, 0.02f);
  p = car.root->transform()->position();
  car.root->transform()->setPosition(p + hc::Vec3(0, 0, 1));
  // Differs from the jump in position so that the two readings can be told apart: `velocity`
  // follows the distance moved, 1 m in 0.02 s, while `RBVelocity` follows the body.
  car.body->setVelocity({0, 0, 5});
  Steps(1);
  EXPECT_NEAR(car.motor->velocity, 1 / kStep * perMph, 1.5f);
  // At 50 steps a second the body's own speed in miles per hour.
  EXPECT_NEAR(car.motor->RBVelocity, 5 * perMph, 0.05f);
}

TEST_F(CarMotorTest, InTheAirTheArrowsRollTheCarAndSpaceLiftsIt) {
  Car car = MakeCar({0, 20, 0});
  Steps(1);
  ASSERT_TRUE(car.motor->wheelsUp);
  Press(KeyCode::LeftArrow);
  Steps(1);
  const hc::Vec3 nose = car.root->transform()->forward();
  EXPECT_GT(glm::dot(car.body->angularVelocity(), nose), 0.1f);
  Release(KeyCode::LeftArrow);
  Press(KeyCode::RightArrow);
  // Three steps, because the right arrow must first undo the spin that the left one gave.
  Steps(3);
  EXPECT_LT(glm::dot(car.body->angularVelocity(), nose), 0);
  Release(KeyCode::RightArrow);
  Steps(1);
  const float falling = car.body->velocity().y;
  Steps(1);
  // What gravity alone adds in one step, taken with no key held.
  const float withoutSpace = car.body->velocity().y - falling;
  Press(KeyCode::Space);
  Steps(1);
  // The change over the step with Space held, measured from the speed at its start. Subtracting
  // the gravity step leaves the lift: 20000 / 2000 x 0.02 = 0.2.
  const float withSpace = car.body->velocity().y - (falling + withoutSpace);
  // 20000 up on 2000 kg for one step, beyond what gravity does.
  EXPECT_NEAR(withSpace - withoutSpace, 0.2f, 0.02f);
  EXPECT_GT(car.motor->jumpDistance, 0);
  EXPECT_EQ(car.motor->currentTorque, 0);
}

}  // namespace
}  // namespace vehicles_test
