#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/car_motor.h"

// The physics car's flight model, on the same object as its CarMotor and sharing its body. On
// the ground it launches the car upward above a launch speed and parks it at rest; with every
// wheel off the ground it flies it like a simple aeroplane: thrust, lift fading towards a
// zero-lift speed, speed-dependent drag with air brakes, the velocity and body swung toward the
// nose, control torques, banked-turn yaw and auto-levelling. Inputs are the axes "Mouse X"
// (roll), "Mouse Y" (pitch), "Horizontal" (yaw), "Vertical" (throttle) and the Down Arrow (air
// brakes).
class Aircraft : public hc::Component {
 public:
  float m_MaxEnginePower = 40;
  float m_Lift = 0.002f;
  float m_ZeroLiftSpeed = 300;
  float m_RollEffect = 1;
  float m_PitchEffect = 1;
  float m_YawEffect = 0.2f;
  float m_BankedTurnEffect = 0.5f;
  float m_AerodynamicEffect = 0.02f;
  float m_AutoTurnPitch = 0.5f;
  float m_AutoRollLevel = 0.2f;
  float m_AutoPitchLevel = 0.2f;
  float m_AirBrakesEffect = 3;
  float m_ThrottleChangeSpeed = 0.3f;
  float m_DragIncreaseFactor = 0.001f;
  float Altitude = 0;
  float Throttle = 0;
  bool AirBrakes = false;
  float ForwardSpeed = 0;
  float EnginePower = 0;
  float RollAngle = 0;   // radians
  float PitchAngle = 0;  // radians
  float RollInput = 0;
  float PitchInput = 0;
  float YawInput = 0;
  float ThrottleInput = 0;
  float m_OriginalDrag = 0;
  float m_OriginalAngularDrag = 0;
  float m_AeroFactor = 0;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0;
  hc::Ref<hc::Rigidbody> m_Rigidbody;
  hc::Ref<CarMotor> carMotor;
  // Miles per hour, as the car motor measures them.
  float launchVelocity = 10;
  hc::Vec3 velocityDirection{0, 0, 0};
  float maxSpeed = 0;
  float lastTime = 0;

  float MaxEnginePower() const { return m_MaxEnginePower; }

  void Awake() override;
  void FixedUpdate() override;

  // Stores the inputs and runs the flight model once.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  void Immobilize();
  void Reset();

 private:
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle();
  void CalculateDrag();
  void CalculateAerodynamicEffect();
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();

  hc::Vec3 lastPosition{0, 0, 0};
};
