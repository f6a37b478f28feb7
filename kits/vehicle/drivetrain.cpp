/*
 * Turns wheel speed and throttle into drive torque. Update settles the gear first, then derives
 * engine speed from it, and scales the torque by TorqueFactor and the overall ratio.
 */
#include "kits/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace hc::vehicle {

using namespace mathf;

// With the default speeds, 2550 rpm lies half way from idle to peak and gives 0.775.
float Drivetrain::TorqueFactor(float engineRpm) const {
  if (engineRpm >= maxRpm) return 0;
  if (engineRpm <= idleRpm) return 0.55f;
  if (engineRpm <= peakRpm) return Lerp(0.55f, 1.0f, InverseLerp(idleRpm, peakRpm, engineRpm));
  return Lerp(1.0f, 0.7f, InverseLerp(peakRpm, maxRpm, engineRpm));
}

float Drivetrain::Update(float wheelRpm, float throttle, bool reverse) {
  const int forwardGears = static_cast<int>(gearRatios.size());
  if (forwardGears == 0) return 0;
  if (reverse) {
    gear = -1;
  } else if (gear < 1) {
    gear = 1;
  }
  auto ratio = [&](int g) {
    return (g < 0 ? reverseRatio : gearRatios[static_cast<std::size_t>(g - 1)]) * finalDrive;
  };
  // At most one shift per call. With the defaults, 420 wheel rpm in first is 5733 engine rpm,
  // above 5600, so second is taken and `rpm` becomes about 3440.
  if (gear > 0) {
    float engineAt = std::fabs(wheelRpm) * ratio(gear);
    if (engineAt > shiftUpRpm && gear < forwardGears) ++gear;
    else if (engineAt < shiftDownRpm && gear > 1) --gear;
  }
  rpm = std::max(idleRpm, std::fabs(wheelRpm) * ratio(gear));
  float torque = maxTorque * TorqueFactor(rpm) * Clamp01(throttle) * ratio(gear);
  return gear < 0 ? -torque : torque;
}

}  // namespace hc::vehicle
