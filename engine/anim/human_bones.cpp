/*
 * Looks up a bone by a linear, case-sensitive search over a table of names.
 */
#include "engine/anim/human_bones.h"

#include <array>

namespace hc {

namespace {
// The order must match HumanBodyBones, because the index found is cast straight to the enum:
// "Neck" at 3 becomes Neck.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",          "Spine",         "Chest",         "Neck",         "Head",
    "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",  "LeftHand",     "RightShoulder",
    "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};
}  // namespace

std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
  return std::nullopt;
}

}  // namespace hc
