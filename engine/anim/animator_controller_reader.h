#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/platform/status.h"

namespace hc {

// Builds a controller from its JSON:
//   {"parameters": [{"name": "isFlying", "type": "bool", "default": false}, ...],
//    "bones": {"RightHand": "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm/...", ...},
//    "layers": [{"name": "Base Layer", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "loop": true,
//                            "behaviours": [{"type": "RootMotionOff", "fields": {}}]},
//                           {"name": "Locomotion", "loop": true, "blendTree": {
//                              "parameter": "InputMagnitude",
//                              "motions": [{"clip": "Idle", "threshold": 0},
//                                          {"clip": "Walk", "threshold": 0.5},
//                                          {"clip": "Run", "threshold": 1}]}},
//                           {"name": "Strafe", "loop": true, "blendTree": {
//                              "parameters": ["InputHorizontal", "InputVertical"],
//                              "motions": [{"clip": "Idle", "position": [0, 0]},
//                                          {"clip": "StrafeLeft", "position": [-1, 0]}, ...]}},
//                           {"name": "Timer", "length": 1.2,
//                            "rootMotion": {"velocity": [0, 0, 1.5], "angularVelocity": [0, 0, 0]}},
//                           ...],
//                "transitions": [{"from": "Any State", "to": "Hit",
//                                 "conditions": [{"parameter": "Hit", "mode": "If"}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.1,
//                                 "fixedDuration": true, "offset": 0,
//                                 "canTransitionToSelf": false}, ...]},
//               {"name": "Upper Body", "weight": 0.8,
//                "mask": ["Spine", "Chest", "Neck", "Head", "LeftShoulder", ...], ...}]}
// A state plays a "clip" (assets/clips/<name>.json, see animation_clip_reader.h), a "blendTree"
// of clips on one float "parameter" (1-D, by "threshold") or two "parameters" (2-D, by
// "position"), or nothing. With a motion the state's length and root motion come from its clips,
// so "length" and "rootMotion" belong to states without one; "loop" defaults to the (first)
// clip's loop flag. A clip that cannot be read is reported with its place and its
// motion stands in the bind pose; the controller still loads. A layer's "mask" lists the bones
// its pose overrides (all when left out; the first layer always poses every bone).
// Parameter types are "float", "int", "bool" and "trigger"; condition modes "If", "IfNot" (bools
// and triggers), "Greater", "Less" (numbers), "Equals", "NotEqual" (ints). The failure names the
// file and the place in it ("animators/Hero.json at layers[0].states[2].length: ..."); unknown keys
// are refused.
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& json,
                                                                         const std::string& name,
                                                                         const std::string& file);

}  // namespace hc
