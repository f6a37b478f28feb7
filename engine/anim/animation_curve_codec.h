#pragma once

#include <nlohmann/json.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/core/field_codec.h"

namespace hc {

// A curve in scene data and records: {"keys": [[time, value, inTangent, outTangent], ...]}.
// A key of two numbers has flat tangents; a tangent may be "Infinity" or "-Infinity" for a step.
template <>
struct FieldCodec<AnimationCurve> {
  static nlohmann::json Write(const AnimationCurve& curve);
  static void Read(const nlohmann::json& j, AnimationCurve& curve, FieldContext& ctx);
};

}  // namespace hc
