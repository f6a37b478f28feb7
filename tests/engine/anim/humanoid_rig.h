/*
 * Builds a plain humanoid skeleton out of empty game objects for tests, and holds the JSON that
 * maps human bone names to their paths in it. BuildHumanoid works down the tree from the given
 * root, and AddBone returns the transform that further bones hang from. The paths in
 * kHumanoidBones start below the root, at Armature, so renaming or re-nesting a bone needs the
 * same change in both places.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace hc::testing {

// The bone map of BuildHumanoid's bodies, for a controller's "bones".
inline const char* kHumanoidBones = R"({
  "Hips": "Armature/Hips",
  "Spine": "Armature/Hips/Spine",
  "Chest": "Armature/Hips/Spine/Chest",
  "Neck": "Armature/Hips/Spine/Chest/Neck",
  "Head": "Armature/Hips/Spine/Chest/Neck/Head",
  "LeftShoulder": "Armature/Hips/Spine/Chest/LeftShoulder",
  "LeftUpperArm": "Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm",
  "LeftLowerArm": "Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm",
  "LeftHand": "Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
  "RightShoulder": "Armature/Hips/Spine/Chest/RightShoulder",
  "RightUpperArm": "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm",
  "RightLowerArm": "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm",
  "RightHand": "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand",
  "LeftUpperLeg": "Armature/Hips/LeftUpperLeg",
  "LeftLowerLeg": "Armature/Hips/LeftUpperLeg/LeftLowerLeg",
  "LeftFoot": "Armature/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
  "RightUpperLeg": "Armature/Hips/RightUpperLeg",
  "RightLowerLeg": "Armature/Hips/RightUpperLeg/RightLowerLeg",
  "RightFoot": "Armature/Hips/RightUpperLeg/RightLowerLeg/RightFoot"
})";

inline Transform* AddBone(Transform* parent, const std::string& name, const Vec3& local) {
  Transform* t = GameObject::Create(name)->transform();
  // The parent is set first, so `local` is then an offset from that parent.
  t->SetParent(parent, false);
  t->setLocalPosition(local);
  return t;
}

// A bare 1.85 m body standing at `root`'s feet facing +z, arms hanging, bones named as the
// human bones under "Armature"; no renderers.
inline void BuildHumanoid(Transform* root) {
  // Offsets add up along the chain: under an unscaled root the hips are at 0.95, spine 1.05, chest
  // 1.25, neck 1.45 and head 1.55.
  Transform* armature = AddBone(root, "Armature", Vec3(0));
  Transform* hips = AddBone(armature, "Hips", Vec3(0, 0.95f, 0));
  Transform* spine = AddBone(hips, "Spine", Vec3(0, 0.1f, 0));
  Transform* chest = AddBone(spine, "Chest", Vec3(0, 0.2f, 0));
  Transform* neck = AddBone(chest, "Neck", Vec3(0, 0.2f, 0));
  AddBone(neck, "Head", Vec3(0, 0.1f, 0));
  // Only x is mirrored, with the left side at negative x. The upper arm ends up 0.2 out and 1.4
  // high, the hand 0.83 high and the foot 0.05.
  for (float side : {-1.0f, 1.0f}) {
    std::string s = side < 0 ? "Left" : "Right";
    Transform* shoulder = AddBone(chest, s + "Shoulder", Vec3(0.1f * side, 0.15f, 0));
    Transform* upperArm = AddBone(shoulder, s + "UpperArm", Vec3(0.1f * side, 0, 0));
    Transform* lowerArm = AddBone(upperArm, s + "LowerArm", Vec3(0, -0.3f, 0));
    AddBone(lowerArm, s + "Hand", Vec3(0, -0.27f, 0));
    Transform* upperLeg = AddBone(hips, s + "UpperLeg", Vec3(0.1f * side, -0.05f, 0));
    Transform* lowerLeg = AddBone(upperLeg, s + "LowerLeg", Vec3(0, -0.43f, 0));
    AddBone(lowerLeg, s + "Foot", Vec3(0, -0.42f, 0));
  }
}

}  // namespace hc::testing
