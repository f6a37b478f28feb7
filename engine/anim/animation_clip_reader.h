#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/platform/status.h"

namespace hc {

// Builds a clip from its file, assets/clips/<name>.json:
//   {"length": 1.0, "loop": true,
//    "bones": {"LeftUpperLeg": {"times": [0, 0.5, 1.0],
//                               "rotations": [[x, y, z, w], [x, y, z, w], [x, y, z, w]]}},
//    "hips": {"times": [0, 0.5, 1.0], "positions": [[x, y, z], [x, y, z], [x, y, z]]},
//    "events": [{"time": 0.25, "function": "FootStep", "argument": "Left"}]}
// "length" (seconds, above 0) is required; "loop" defaults to false; "bones", "hips" and
// "events" may be left out. Bones are named as in human_bones.h; each track has one key per
// time, times ascending within 0..length; rotations are unit quaternions (within 1e-3; they are
// normalised) applied on top of the bind rotation. "hips" positions are offsets from the hips'
// bind position in the character root's space, metres; their horizontal travel is the clip's
// root motion (see AnimationClip). An event's "argument" is optional: a text, a number (an
// integer stays an int) or true/false, converted to the operation's argument when it is called.
// Unknown keys are refused. The failure names the file and the place in it
// ("clips/Walk.json at bones.LeftHand.times[2]: ...").
Result<AnimationClipPtr> ReadAnimationClip(const nlohmann::json& json, const std::string& name,
                                           const std::string& file);

}  // namespace hc
