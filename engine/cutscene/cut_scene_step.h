#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace hc {

// One step of a cut-scene's timeline, in scene data one of:
//   {"wait": 1.5}                                   seconds of game time
//   {"activate": "Level/Door", "value": false}      sets an object's active flag (default true)
//   {"move": "CutCamera", "to": [x, y, z], "rotation": [pitch, yaw, roll], "seconds": 2}
//       moves an object (a camera) from where it is to a world position, and turns it to a world
//       rotation when one is given, evenly over the seconds (at once for 0 or none)
//   {"signal": [{"target": "GameHandler", "type": "GameHandler", "op": "AfterTimeLine"}]}
//       runs event bindings
struct CutSceneStep {
  enum class Kind { Wait, Activate, Move, Signal };

  Kind kind = Kind::Wait;
  float seconds = 0;
  Ref<GameObject> target;
  bool value = true;
  Vec3 to{0, 0, 0};
  std::optional<Quat> rotation;
  Event<> signal;
};

template <>
struct FieldCodec<CutSceneStep> {
  static nlohmann::json Write(const CutSceneStep& step);
  static void Read(const nlohmann::json& j, CutSceneStep& step, FieldContext& ctx);
};

}  // namespace hc
