/*
 * Each physics step reads the axes and, by the car motor's state, flies the body, launches it or
 * leaves it to the car. Move runs its stages in a fixed order because they pass results through
 * members: the angles feed levelling, forward speed feeds drag and the aerodynamic factor, and
 * that factor scales lift and torque.
 */
#include "game/vehicles/aircraft.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kLaunchLiftPerMph = 4000;
// Negative about the car's right axis, which lifts the nose.
constexpr float kLaunchPitchTorque = -10000;
// At rest below this speed (miles per hour) the car is parked.
constexpr float kRestSpeed = 0.01f;
// The altitude ray starts this far below the car.
constexpr float kAltitudeRayDrop = 10;

}  // namespace

void Aircraft::Awake() {
  lastPosition = transform()->position();
  carMotor = GetComponent<CarMotor>();
  if (carMotor) m_Rigidbody = carMotor->body;
  if (m_Rigidbody) {
    // CalculateDrag overwrites the body's drag on every flight step, so the starting values are
    // kept as its base; building on the current ones would compound.
    m_OriginalDrag = m_Rigidbody->drag;
    m_OriginalAngularDrag = m_Rigidbody->angularDrag;
  }
}

void Aircraft::FixedUpdate() {
  RollInput = hc::Input::GetAxis("Mouse X");
  PitchInput = hc::Input::GetAxis("Mouse Y");
  AirBrakes = hc::Input::GetKey(hc::KeyCode::DownArrow);
  YawInput = hc::Input::GetAxis("Horizontal");
  ThrottleInput = hc::Input::GetAxis("Vertical");

  const hc::Vec3 position = transform()->position();
  // The displacement over one step, not divided by time.
  velocityDirection = position - lastPosition;
  if (carMotor && m_Rigidbody) {
    if (carMotor->wheelsUp) {
      Move(RollInput, PitchInput, YawInput, ThrottleInput, AirBrakes);
    } else if (carMotor->velocity > launchVelocity) {
      const hc::Vec3 up = transform()->up();
      // At 15 miles per hour this gives 15 * 4000 + 1 = 60001 along the car's up axis.
      m_Rigidbody->AddForce(up * kLaunchLiftPerMph * carMotor->velocity + up);
      m_Rigidbody->AddRelativeTorque({kLaunchPitchTorque, 0, 0});
    }
    if (carMotor->velocity < kRestSpeed) carMotor->parked = true;
  }
  lastPosition = position;
}

void Aircraft::Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes) {
  RollInput = rollInput;
  PitchInput = hc::mathf::Clamp(pitchInput, -1.0f, 1.0f);
  YawInput = hc::mathf::Clamp(yawInput, -1.0f, 1.0f);
  ThrottleInput = hc::mathf::Clamp(throttleInput, -1.0f, 1.0f);
  AirBrakes = airBrakes;
  if (!m_Rigidbody) return;

  CalculateRollAndPitchAngles();
  AutoLevel();
  CalculateForwardSpeed();
  ControlThrottle();
  CalculateDrag();
  CalculateAerodynamicEffect();
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
}

void Aircraft::Immobilize() { m_Immobilized = true; }

void Aircraft::Reset() { m_Immobilized = false; }

void Aircraft::CalculateRollAndPitchAngles() {
  hc::Vec3 flatForward = transform()->forward();
  // Dropping the height leaves the level heading. If none remains, the angles of the previous step
  // stand.
  flatForward.y = 0;
  // Nose straight up or down: there is no heading to measure against.
  if (hc::Magnitude(flatForward) <= 0) return;
  flatForward = hc::Normalized(flatForward);
  const hc::Vec3 localFlatForward = transform()->InverseTransformDirection(flatForward);
  // Measured from the car's own axes, so a raised nose gives a negative angle: 30 degrees up is
  // about -0.52.
  PitchAngle = std::atan2(localFlatForward.y, localFlatForward.z);
  const hc::Vec3 flatRight = glm::cross(hc::vec3::up, flatForward);
  const hc::Vec3 localFlatRight = transform()->InverseTransformDirection(flatRight);
  RollAngle = std::atan2(localFlatRight.y, localFlatRight.x);
}

void Aircraft::AutoLevel() {
  m_BankedTurnAmount = std::sin(RollAngle);
  // Levelling steps in only when the player gives exactly no input, and pushes against the current
  // angle.
  if (RollInput == 0) RollInput = -RollAngle * m_AutoRollLevel;
  if (PitchInput == 0) {
    PitchInput = -PitchAngle * m_AutoPitchLevel;
    // Squaring makes left and right banks pull the nose up alike: at 90 degrees and the default
    // setting this subtracts 0.5.
    PitchInput -= std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
  }
}

void Aircraft::CalculateForwardSpeed() {
  const hc::Vec3 localVelocity = transform()->InverseTransformDirection(m_Rigidbody->velocity());
  // Moving backwards counts as zero, which also removes lift, control torque and angular drag.
  ForwardSpeed = std::max(0.0f, localVelocity.z);
}

void Aircraft::ControlThrottle() {
  // Power fades instead of cutting out: at the default rate the throttle loses 0.15 per second, so
  // full throttle takes about 6.7 seconds to reach zero.
  if (m_Immobilized) ThrottleInput = -0.5f;
  Throttle = hc::mathf::Clamp01(Throttle + ThrottleInput * hc::Time::fixedDeltaTime() * m_ThrottleChangeSpeed);
  EnginePower = Throttle * m_MaxEnginePower;
}

void Aircraft::CalculateDrag() {
  float extraDrag = hc::Magnitude(m_Rigidbody->velocity()) * m_DragIncreaseFactor;
  // At speed 50 the extra drag is 0.05; with a base of 0.1 that makes 0.15, or 0.45 with the air
  // brakes on.
  m_Rigidbody->drag = AirBrakes ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect : m_OriginalDrag + extraDrag;
  m_Rigidbody->angularDrag = m_OriginalAngularDrag * ForwardSpeed;
}

void Aircraft::CalculateAerodynamicEffect() {
  const hc::Vec3 velocity = m_Rigidbody->velocity();
  // A still body has no direction of travel to compare, so m_AeroFactor keeps its last value.
  if (hc::Magnitude(velocity) <= 0) return;
  const hc::Vec3 nose = transform()->forward();
  const float alignment = glm::dot(nose, hc::Normalized(velocity));
  // Flying 60 degrees off the nose leaves a factor of 0.25. Squaring loses the sign, but
  // ForwardSpeed is already zero in backward flight.
  m_AeroFactor = alignment * alignment;
  const float step = hc::Time::fixedDeltaTime();
  // The blend grows with speed: at 50, fully aligned, with a 0.02 second step, it is 50 * 0.02 *
  // 0.02 = 0.02 per step.
  const hc::Vec3 aligned = hc::Lerp(velocity, nose * ForwardSpeed,
                                    ForwardSpeed * m_AeroFactor * m_AerodynamicEffect * step);
  m_Rigidbody->setVelocity(aligned);
  m_Rigidbody->MoveRotation(hc::Slerp(m_Rigidbody->rotation(), hc::LookRotation(aligned, transform()->up()),
                                      m_AerodynamicEffect * step));
}

void Aircraft::CalculateLinearForces() {
  // With the default 300 this is 1 at rest, 0.5 at 150 and 0 from 300 upward. A zero setting means
  // no lift and avoids dividing by zero.
  const float zeroLift = m_ZeroLiftSpeed == 0
                             ? 0
                             : hc::mathf::Clamp01((ForwardSpeed - m_ZeroLiftSpeed) / (0 - m_ZeroLiftSpeed));
  const float lift = ForwardSpeed * ForwardSpeed * m_Lift * zeroLift * m_AeroFactor;
  // Perpendicular to the travel and to the wings, so lift bends the path without driving it
  // forward.
  const hc::Vec3 liftDirection = hc::Normalized(glm::cross(m_Rigidbody->velocity(), transform()->right()));
  m_Rigidbody->AddForce(EnginePower * transform()->forward() + lift * liftDirection);
}

void Aircraft::CalculateTorque() {
  const hc::Vec3 right = transform()->right();
  const hc::Vec3 up = transform()->up();
  const hc::Vec3 nose = transform()->forward();
  const hc::Vec3 torque = PitchInput * m_PitchEffect * right + YawInput * m_YawEffect * up -
                          RollInput * m_RollEffect * nose + m_BankedTurnAmount * m_BankedTurnEffect * up;
  // Controls lose their grip when the car is slow or sliding sideways.
  m_Rigidbody->AddTorque(torque * ForwardSpeed * m_AeroFactor);
}

void Aircraft::CalculateAltitude() {
  hc::RaycastHit hit;
  const hc::Vec3 origin = transform()->position() - hc::vec3::up * kAltitudeRayDrop;
  if (hc::Physics::Raycast(origin, hc::vec3::down, hit)) {
    // The ray's offset is added back: a hit 25 below its start means an altitude of 35. With no
    // hit, the world height is used.
    Altitude = hit.distance + kAltitudeRayDrop;
  } else {
    Altitude = transform()->position().y;
  }
}
