/*
 * Turns the driver's input into wheel torques, brakes and steering once per physics step, and
 * moves the wheel models to match. FixedUpdate settles drive against brake, asks the drivetrain
 * for torque, eases the steering, writes the colliders and ends with AfterWheels, where the
 * motorbike adds its balance. They share the body found in Awake: without one, speed reads 0 and
 * the step does nothing.
 */
#include "kits/vehicle/wheeled_vehicle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace hc::vehicle {

using namespace mathf;
namespace {

// Below this speed a throttle against the rolling direction drives instead of braking.
constexpr float kDirectionChangeSpeed = 0.5f;
constexpr float kInputDeadZone = 0.05f;

}  // namespace

void WheeledVehicle::Awake() {
  body_ = GetComponent<Rigidbody>();
  if (Rigidbody* b = body_.get()) b->setCenterOfMass(centerOfMass);
}

float WheeledVehicle::forwardSpeed() const {
  const Rigidbody* b = body_.get();
  return b ? glm::dot(b->velocity(), transform()->forward()) : 0.0f;
}

float WheeledVehicle::steerLimit() const {
  // With the defaults, 14 m/s is half of 28, so the lock lies halfway between 35 and 7 degrees, at
  // 21.
  float t = Clamp01(std::fabs(forwardSpeed()) / steerNarrowSpeed);
  return Lerp(maxSteerAngle, highSpeedSteerAngle, t);
}

void WheeledVehicle::FixedUpdate() {
  Rigidbody* b = body_.get();
  if (!b) return;
  const float step = Time::fixedDeltaTime();
  const float speed = forwardSpeed();
  const float throttle = Clamp(input.throttle, -1.0f, 1.0f);

  float drive = 0;  // signed throttle the engine delivers
  float brake = Clamp01(input.brake);
  if (throttle > kInputDeadZone) {
    // While it still rolls backward the throttle only brakes and `drive` stays 0; a harder foot
    // brake wins.
    if (speed < -kDirectionChangeSpeed) brake = std::max(brake, throttle);
    else drive = throttle;
  } else if (throttle < -kInputDeadZone) {
    if (speed > kDirectionChangeSpeed) brake = std::max(brake, -throttle);
    else drive = throttle;
  }
  if (!engineOn || (drive > 0 && speed > topSpeed) || (drive < 0 && speed < -reverseSpeed)) drive = 0;
  if (drive != 0 || std::fabs(input.steer) > kInputDeadZone) b->WakeUp();

  float wheelRpm = 0;
  int driven = 0;
  for (const VehicleWheel& w : wheels) {
    if (const WheelCollider* c = w.collider.get(); c && w.drive) {
      wheelRpm += c->rpm();
      ++driven;
    }
  }
  if (driven > 0) wheelRpm /= static_cast<float>(driven);
  // Runs even without throttle, so the drivetrain still gets the wheel speed; the torque is
  // dropped below.
  float torque = driven > 0 ? drivetrain.Update(wheelRpm, std::fabs(drive), drive < 0) : 0;
  if (drive == 0) torque = 0;

  float targetSteer = Clamp(input.steer, -1.0f, 1.0f) * steerLimit();
  steerAngle_ = MoveTowards(steerAngle_, targetSteer, steerSpeed * step);

  for (const VehicleWheel& w : wheels) {
    WheelCollider* c = w.collider.get();
    if (!c) continue;
    // A driven wheel that gets here was counted above, so the divisor is at least 1.
    c->motorTorque = w.drive ? torque / static_cast<float>(driven) : 0;
    float wheelBrake = brake * maxBrakeTorque;
    // The stronger brake wins, they do not add up: by default both at full give 6000, not 8500.
    if (w.handBrake && input.handBrake) wheelBrake = std::max(wheelBrake, handBrakeTorque);
    c->brakeTorque = wheelBrake;
    if (w.steer) c->steerAngle = steerAngle_;
  }
  AfterWheels(step);
}

void WheeledVehicle::LateUpdate() {
  for (const VehicleWheel& w : wheels) {
    const WheelCollider* c = w.collider.get();
    Transform* model = w.model.get();
    if (!c || !model) continue;
    Vec3 position;
    Quat rotation;
    c->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation);
  }
}

void MotorbikeController::AfterWheels(float step) {
  Rigidbody* b = body();
  if (!b) return;
  Transform* t = transform();
  // Beyond this tilt the rider cannot hold it: it lies there until it is stood up.
  constexpr float kFallenUp = 0.5f;
  constexpr float kStandUpLift = 0.4f;
  // The y of the up axis is the cosine of the tilt, so 0.5 means 60 degrees.
  if (t->up().y < kFallenUp) {
    fallen_ += step;
    if (fallen_ < fallenWait) return;
    Vec3 heading{t->forward().x, 0, t->forward().z};
    // With the nose straight up or down there is no heading, but the up axis is then level and can
    // stand in.
    if (Magnitude(heading) < 1e-3f) heading = t->up();
    t->SetPositionAndRotation(t->position() + vec3::up * kStandUpLift, LookRotation(Normalized(heading), vec3::up));
    b->setVelocity(vec3::zero);
    b->setAngularVelocity(vec3::zero);
  }
  fallen_ = 0;
  const Vec3 forward = t->forward();
  float speedShare = Clamp01(std::fabs(forwardSpeed()) / fullLeanSpeed);
  // Half steer at 7 m/s gives 0.5 * 35 * 0.5 = 8.75 degrees by default.
  lean_ = Clamp(input.steer, -1.0f, 1.0f) * maxLean * speedShare;
  // Leaning right is a negative roll about the forward axis.
  Vec3 upright = ProjectOnPlane(vec3::up, forward);
  float roll = SignedAngle(upright, t->up(), forward);
  float error = (-lean_ - roll) * kDeg2Rad;
  float rollRate = glm::dot(b->angularVelocity(), forward);
  // An error of 0.1 rad asks for 1 rad/s at the default rate; from rest, this step adds 0.8 of it.
  b->AddTorque(forward * ((balanceRate * error - rollRate) * balanceGrip), ForceMode::VelocityChange);
}

}  // namespace hc::vehicle
