#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "kits/vehicle/drivetrain.h"

namespace hc::vehicle {

// One wheel of a road vehicle: its collider, the model that follows it, and what it does.
struct VehicleWheel {
  Ref<WheelCollider> collider;
  Ref<Transform> model;
  bool steer = false;
  bool drive = false;
  bool handBrake = false;

  static void Describe(RecordBuilder<VehicleWheel>& b) {
    b.Field("collider", &VehicleWheel::collider)
        .Field("model", &VehicleWheel::model)
        .Field("steer", &VehicleWheel::steer)
        .Field("drive", &VehicleWheel::drive)
        .Field("handBrake", &VehicleWheel::handBrake);
  }
};

// What the driver asks of the vehicle this step: throttle forward (positive) or backward
// (negative; against the way it rolls it brakes first), the foot brake (0..1) on every wheel,
// steering from −1 (left) to 1, and the hand brake on the hand-brake wheels.
struct DriveInput {
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  bool handBrake = false;
};

// Drives a rigid body on wheel colliders: engine and gearbox, brakes and hand brake, steering
// whose lock narrows with speed, and wheel models that follow their colliders' poses. The
// driver (traffic AI or the player) sets `input` and `engineOn`; everything else is configured.
class WheeledVehicle : public Component {
 public:
  std::vector<VehicleWheel> wheels;
  Drivetrain drivetrain;
  Vec3 centerOfMass{0, -0.3f, 0};
  float maxBrakeTorque = 2500;  // N·m per wheel
  float handBrakeTorque = 6000;
  float maxSteerAngle = 35;        // degrees, at a standstill
  float highSpeedSteerAngle = 7;  // degrees, from `steerNarrowSpeed` on
  float steerNarrowSpeed = 28;     // m/s
  float steerSpeed = 120;          // degrees per second the wheels turn
  float topSpeed = 45;             // m/s forward; the engine gives nothing above it
  float reverseSpeed = 8;
  bool engineOn = true;
  DriveInput input;

  // Metres per second along the vehicle's forward axis.
  float forwardSpeed() const;
  // The steering lock at the current speed.
  float steerLimit() const;
  float steerAngle() const { return steerAngle_; }
  Rigidbody* body() const { return body_.get(); }

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  // Extra forces a kind of vehicle adds after the wheels are set for the step.
  virtual void AfterWheels(float /*step*/) {}

 private:
  Ref<Rigidbody> body_;
  float steerAngle_ = 0;
};

// A car: a wheeled vehicle with door sounds.
class CarController final : public WheeledVehicle {
 public:
  Ref<AudioSource> openDoorSound;
  Ref<AudioSource> closeDoorSound;
};

// A motorbike on two wheels: its rider keeps it balanced, leaning it into its turns by up to
// `maxLean` (more the faster it goes). The lean error is closed at `balanceRate` per second,
// and every physics step takes `balanceGrip` of the gap between the roll rate that needs and the
// one it has. Knocked over, it is stood up again after `fallenWait` seconds on its side.
class MotorbikeController final : public WheeledVehicle {
 public:
  float maxLean = 35;        // degrees
  float fullLeanSpeed = 14;  // m/s at which a full steer gives the full lean
  float balanceRate = 10;
  float balanceGrip = 0.8f;
  float fallenWait = 2;

  float lean() const { return lean_; }

 protected:
  void AfterWheels(float step) override;

 private:
  float lean_ = 0;
  float fallen_ = 0;
};

}  // namespace hc::vehicle
