#pragma once

#include <vector>

#include "engine/core/field_codec.h"

namespace hc::vehicle {

// A road vehicle's engine and gearbox: torque over engine speed from a curve that rises from
// idle to a peak and falls off towards the limiter, automatic forward gears, one reverse gear
// and a final drive. Engine speed follows the driven wheels through the gear in use.
struct Drivetrain {
  // Configured.
  float maxTorque = 260;        // N·m at the curve's peak
  float idleRpm = 900;
  float peakRpm = 4200;
  float maxRpm = 6500;
  float shiftUpRpm = 5600;
  float shiftDownRpm = 2200;
  std::vector<float> gearRatios{3.5f, 2.1f, 1.45f, 1.1f, 0.85f};
  float reverseRatio = 3.3f;
  float finalDrive = 3.9f;
  // Run-time: 1.. forward gears, -1 reverse.
  int gear = 1;
  float rpm = 900;

  static void Describe(RecordBuilder<Drivetrain>& b) {
    b.Field("maxTorque", &Drivetrain::maxTorque)
        .Field("idleRpm", &Drivetrain::idleRpm)
        .Field("peakRpm", &Drivetrain::peakRpm)
        .Field("maxRpm", &Drivetrain::maxRpm)
        .Field("shiftUpRpm", &Drivetrain::shiftUpRpm)
        .Field("shiftDownRpm", &Drivetrain::shiftDownRpm)
        .Field("gearRatios", &Drivetrain::gearRatios)
        .Field("reverseRatio", &Drivetrain::reverseRatio)
        .Field("finalDrive", &Drivetrain::finalDrive)
        .Field("gear", &Drivetrain::gear)
        .Field("rpm", &Drivetrain::rpm);
  }

  // The share of the peak torque the engine gives at an engine speed: 0.55 at idle, 1 at the
  // peak, 0.7 at the limiter and nothing beyond it.
  float TorqueFactor(float engineRpm) const;
  // Follows the driven wheels' mean speed (rpm, signed) in the current gear, changes gear
  // automatically (reverse when asked to back up), and returns the torque for all driven
  // wheels together at this throttle (0..1).
  float Update(float wheelRpm, float throttle, bool reverse);
};

}  // namespace hc::vehicle
