#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/platform/status.h"

namespace hc {

// Builds a controller from its JSON:
//   {"parameters": [{"name": "isFlying", "type": "bool", "default": false}, ...],
//    "bones": {"RightHand": "Armature/Hips/Spine/Chest/Arm.R/Hand.R", ...},
//    "layers": [{"name": "Base Layer", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                "states": [{"name": "Idle", "length": 1.2, "speed": 1, "loop": true,
//                            "rootMotion": {"velocity": [0, 0, 1.5], "angularVelocity": [0, 0, 0]},
//                            "behaviours": [{"type": "RootMotionOff", "fields": {}}]}, ...],
//                "transitions": [{"from": "Any State", "to": "Hit",
//                                 "conditions": [{"parameter": "Hit", "mode": "If"}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.1,
//                                 "fixedDuration": true, "offset": 0,
//                                 "canTransitionToSelf": false}, ...]}]}
// Parameter types are "float", "int", "bool" and "trigger"; condition modes "If", "IfNot" (bools
// and triggers), "Greater", "Less" (numbers), "Equals", "NotEqual" (ints). The failure names the
// file and the place in it ("animators/Hero.json at layers[0].states[2].length: ...").
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& json,
                                                                         const std::string& name,
                                                                         const std::string& file);

}  // namespace hc
