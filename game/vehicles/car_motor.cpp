/*
 * Runs the car in fixed physics steps. Each step reads the steering keys, measures speed, feeds
 * and inspects the wheels, and then applies either the airborne or the grounded forces. The order
 * matters: StepWheels settles wheelsUp before the branch and hands the wheels the torque that
 * Grounded computed a step earlier. Grounded also keeps the take-off point from which Airborne
 * measures the jump.
 */
#include "game/vehicles/car_motor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kParkingBrakeTorque = 350000;
constexpr float kSteerDegrees = 20;
constexpr float kMotorTorque = 20000;
constexpr float kDriveForce = 200000;
constexpr float kHandBrakeStiffness = 0.5f;
constexpr float kHandBrakeTorque = 35000;
// Ground steering leans the body into the turn and pushes it sideways, more with speed.
constexpr float kSteerPush = 2000;
constexpr float kAirRollTorque = 20000;
constexpr float kAirSpinForce = 20000;
// Lever of the air spin and the ramp lift, from the world origin along the car's axes.
constexpr float kLeverArm = 4;
constexpr float kRampWheelRange = 20;
constexpr float kRampLiftRange = 2;
constexpr float kRampLift = 100;
// Holds a wheel that lost the ground back down.
constexpr float kHangingWheelPush = 2000;
constexpr float kSkidIntensity = 0.8f;
// Below this cosine between travel and heading a wheel slides sideways.
constexpr float kRollingCosine = 0.98f;
// The steering angle beyond which a turn is asked for.
constexpr float kSteerThreshold = 1;

bool Held(hc::KeyCode key) { return hc::Input::GetKey(key); }

// Each way of driving answers to its arrow and to its W/A/S/D key.
bool Held(hc::KeyCode arrow, hc::KeyCode letter) { return Held(arrow) || Held(letter); }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void CarMotor::Awake() {
  // Deliberately strong and world-wide: every body of the scene falls at this rate from now on.
  hc::Physics::setGravity(kGravity);

  // Ramps are found by name once, so one that is inactive now or added later is not in the list.
  // The match ignores case and position: "BigRamp_02" counts.
  for (hc::Scene* scene : hc::Engine::Current().loadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy() || object->destroyed()) continue;
      if (Lower(object->name()).find("ramp") != std::string::npos) ramps.emplace_back(object->transform());
    }
  }

  // Seeds the speed measurement, so the first driven step compares against the starting place and
  // not the origin.
  lastTime = hc::Time::fixedTime();
  lastPosition = transform()->position();
  if (body) body->setCenterOfMass(centerOfMass);

  hc::skidmarks::Skidmarks* renderer = nullptr;
  if (hc::GameObject* marks = hc::GameObject::Find("Skidmarks")) renderer = marks->GetComponent<hc::skidmarks::Skidmarks>();
  for (Wheel& wheel : wheels) {
    if (wheel.collider) wheel.lastPosition = wheel.collider->transform()->position();
    // Minus one means there is no earlier mark to continue.
    wheel.lastSkid = -1;
    if (renderer) wheel.skidmark = renderer;
  }

  if (rampWheel) {
    // Whatever state the scene gave it, the object ends up switched off here; NearRamps switches
    // it later.
    rampWheel->SetActive(true);
    rampWheel->SetActive(false);
  }
}

void CarMotor::FixedUpdate() {
  // Comes before the driver check, so an empty parked car is held as well.
  if (parked) {
    for (Wheel& wheel : wheels)
      if (wheel.collider) wheel.collider->brakeTorque = kParkingBrakeTorque;
  }
  if (!hasDriver || !body) return;

  angularVelocity = body->angularVelocity();
  // Steering is rebuilt from the keys each step, so it snaps back to centre on release. With both
  // directions held, right wins because it is tested last.
  steerAngle = 0;
  if (Held(hc::KeyCode::LeftArrow, hc::KeyCode::A)) steerAngle = -kSteerDegrees;
  if (Held(hc::KeyCode::RightArrow, hc::KeyCode::D)) steerAngle = kSteerDegrees;

  MeasureSpeed();
  // Assumed true until StepWheels finds a wheel touching the ground.
  wheelsUp = true;
  StepWheels();
  NearRamps();
  if (wheelsUp) {
    Airborne();
  } else {
    Grounded();
  }
}

// Speed comes from the straight line between two steps: 0.4 units in 0.02 seconds is 20 units per
// second, or about 44.7 miles per hour. Steps without a driver don't reach this method, so the
// first reading after one gets in averages over the whole time since the last measurement.
void CarMotor::MeasureSpeed() {
  const float now = hc::Time::fixedTime();
  const hc::Vec3 position = transform()->position();
  const float elapsed = now - lastTime;
  const float travelled = hc::Distance(lastPosition, position);
  lastTime = now;
  lastPosition = position;
  // Two driven steps at the same moment measure nothing: the last reading stands.
  if (elapsed <= 0) return;
  velocity = (1 / elapsed) * travelled * kMilesPerHour;
  // Scaled so that at 50 steps a second it reads the body's own speed in miles per hour.
  RBVelocity = (1 / elapsed) * hc::Magnitude(body->velocity()) / 50 * kMilesPerHour;
}

void CarMotor::StepWheels() {
  for (Wheel& wheel : wheels) {
    if (!wheel.collider) continue;
    hc::WheelCollider& collider = *wheel.collider;
    // This is the torque left by the last grounded step. Airborne does not touch it, so in the air
    // the wheels keep the torque they had at take-off.
    if (wheel.drive) collider.motorTorque = currentTorque;
    if (wheel.steer) collider.steerAngle = steerAngle;
    // A parked car leaves its wheel models where they are.
    if (!parked && wheel.wheelModel) {
      hc::Vec3 position;
      hc::Quat rotation;
      collider.GetWorldPose(position, rotation);
      wheel.wheelModel->SetPositionAndRotation(position, rotation);
    }
    if (!wheel.skidmark) continue;
    if (collider.GetGroundHit(wheel.hit)) {
      wheelsUp = false;
      const hc::Vec3 position = collider.transform()->position();
      // Points backwards, from the present place to the last one; the absolute value below makes
      // the sign irrelevant, so reversing counts as rolling too.
      const hc::Vec3 moved = hc::Normalized(wheel.lastPosition - position);
      const hc::Vec3 heading = collider.transform()->forward();
      // A cosine of 0.98 is about 11.5 degrees between travel and heading.
      if (std::abs(glm::dot(moved, heading)) < kRollingCosine) {
        wheel.skidding = true;
        // The returned index goes into the next call, which ties successive marks into one trail;
        // resetting it to -1 starts a new trail.
        wheel.lastSkid = wheel.skidmark->AddSkidMark(wheel.hit.point, wheel.hit.normal, kSkidIntensity, wheel.lastSkid);
      } else {
        wheel.skidding = false;
        wheel.lastSkid = -1;
      }
      // Updated only on contact, so the first contact after a jump is compared with the last place
      // on the ground.
      wheel.lastPosition = position;
    } else {
      wheel.skidding = false;
      wheel.lastSkid = -1;
    }
  }
}

void CarMotor::NearRamps() {
  const hc::Vec3 position = transform()->position();
  for (const hc::Ref<hc::Transform>& ramp : ramps) {
    if (!ramp) continue;
    const float distance = hc::Distance(ramp->position(), position);
    if (rampWheel) rampWheel->SetActive(distance < kRampWheelRange);
    if (distance < kRampLiftRange) body->AddForceAtPosition(transform()->up() * kRampLift, transform()->forward() * kLeverArm);
  }
}

void CarMotor::Airborne() {
  if (steerAngle > kSteerThreshold) body->AddRelativeTorque({0, 0, -kAirRollTorque});
  if (steerAngle < -kSteerThreshold) body->AddRelativeTorque({0, 0, kAirRollTorque});
  if (Held(hc::KeyCode::Space)) body->AddForceAtPosition(transform()->up() * kAirSpinForce, transform()->right() * kLeverArm);
  // A straight line from the last grounded position, height included.
  jumpDistance = hc::Distance(jumpStart, transform()->position());
}

// Throttle comes first and the hand brake after it, because throttle zeroes the brake torque on
// every wheel and would cancel the hand brake in the same step.
void CarMotor::Grounded() {
  // Without a throttle key the wheels get no torque from the next step on.
  currentTorque = 0;
  // Lowering parked along with the brakes is essential: FixedUpdate would otherwise put the
  // parking torque back on the next step.
  auto throttle = [&](float direction) {
    body->AddForce(transform()->forward() * (kDriveForce * direction));
    currentTorque = kMotorTorque * direction;
    for (Wheel& wheel : wheels)
      if (wheel.collider) wheel.collider->brakeTorque = 0;
    parked = false;
  };
  if (Held(hc::KeyCode::UpArrow, hc::KeyCode::W)) throttle(1);
  // With both keys held the two forces cancel, but the later call leaves the torque at -20000.
  if (Held(hc::KeyCode::DownArrow, hc::KeyCode::S)) throttle(-1);

  if (Held(hc::KeyCode::B)) {
    for (Wheel& wheel : wheels) {
      // Only the wheels that do not steer are braked, so the front can still be pointed.
      if (wheel.steer || !wheel.collider) continue;
      wheel.collider->sidewaysFriction.stiffness = kHandBrakeStiffness;
      wheel.collider->brakeTorque = kHandBrakeTorque;
    }
  }

  // The added 1 keeps some push at standstill: 2000 there, and 100000 at 49 miles per hour.
  const float push = kSteerPush * (velocity + 1);
  if (steerAngle > kSteerThreshold) {
    body->AddRelativeTorque({0, 0, -push});
    body->AddForce(transform()->right() * push);
  }
  if (steerAngle < -kSteerThreshold) {
    body->AddRelativeTorque({0, 0, push});
    body->AddForce(transform()->right() * -push);
  }

  for (const Wheel& wheel : wheels) {
    if (wheel.collider && !wheel.collider->isGrounded())
      body->AddForceAtPosition(transform()->up() * kHangingWheelPush, wheel.collider->transform()->position());
  }
  // Overwritten on each grounded step, so once the car is in the air it holds the take-off point.
  jumpStart = transform()->position();
}
