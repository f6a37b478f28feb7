/*
 * Evaluates the grip curve in three ranges of slip, split at the extremum and the asymptote.
 */
#include "engine/physics/wheel_friction_curve.h"

#include <cmath>

#include "engine/core/math.h"

namespace hc {

float WheelFrictionCurve::Evaluate(float slip) const {
  slip = std::abs(slip);
  if (slip <= extremumSlip)
    return extremumSlip > 0 ? extremumValue * slip / extremumSlip : extremumValue;
  if (slip >= asymptoteSlip) return asymptoteValue;
  // Both returns above leave extremumSlip < slip < asymptoteSlip, so the divisor is positive; with
  // the default curve, slip 0.6 gives t = 0.5 and grip 0.75.
  float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
  return mathf::Lerp(extremumValue, asymptoteValue, t * t * (3.0f - 2.0f * t));
}

}  // namespace hc
