#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/wheel.h"

// The physics car: a rigid body on wheel colliders pushed by hand-tuned forces. Input (the
// arrows or W/A/S/D, Space, B) is read every physics step once a driver
// sits in it; until the first
// throttle, and whenever the flight model finds it at rest, a parking brake holds it. It
// measures its own speed in miles per hour, reports whether every wheel is off the ground
// (`wheelsUp`) and lays skid marks through the scene's "Skidmarks" object.
class CarMotor : public hc::Component {
 public:
  static constexpr hc::Vec3 kGravity{0, -20.81f, 0};
  static constexpr float kMilesPerHour = 2.2369363f;  // per unit per second

  hc::Vec3 angularVelocity{0, 0, 0};
  hc::Vec3 centerOfMass{0, 0, 0};
  float velocity = 0;
  float RBVelocity = 0;
  float jumpDistance = 0;
  bool wheelsUp = false;
  std::vector<Wheel> wheels;
  hc::Ref<hc::Rigidbody> body;
  float steerAngle = 0;
  float currentTorque = 0;
  hc::Ref<hc::GameObject> rampWheel;
  std::vector<hc::Ref<hc::Transform>> ramps;
  bool parked = true;
  bool hasDriver = false;
  float maxEngineTorque = 0;

  void Awake() override;
  void FixedUpdate() override;

 private:
  void MeasureSpeed();
  void StepWheels();
  void NearRamps();
  void Airborne();
  void Grounded();

  hc::Vec3 jumpStart{0, 0, 0};
  hc::Vec3 lastPosition{0, 0, 0};
  float lastTime = 0;
};
