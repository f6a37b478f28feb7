#pragma once

#include <optional>
#include <string_view>

namespace hc {

// The bones of a humanoid rig that a controller's bone map may name.
enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::RightFoot) + 1;

// The bone a bone map's key names ("LeftHand"), if any.
std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name);

}  // namespace hc
