#pragma once

#include "engine/core/field_codec.h"

namespace hc {

// Grip of a tyre against its slip: rises linearly to (extremumSlip, extremumValue), eases to
// (asymptoteSlip, asymptoteValue) and stays there. Values are multiples of the wheel's load,
// scaled by `stiffness`.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // The curve at |slip|, without the stiffness.
  float Evaluate(float slip) const;

  static void Describe(RecordBuilder<WheelFrictionCurve>& b) {
    b.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
  }
};

}  // namespace hc
