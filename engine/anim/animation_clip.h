#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/human_bones.h"
#include "engine/core/math.h"
#include "engine/core/op_arg.h"

namespace hc {

// Rotation keys of one bone: unit quaternions applied on top of the bone's bind-pose local
// rotation (local = bind * key), slerped between keys; an empty track keeps the bind pose.
struct BoneRotationTrack {
  std::vector<float> times;  // ascending seconds
  std::vector<Quat> rotations;

  bool empty() const { return times.empty(); }
  Quat Sample(float seconds) const;
};

// Keys of the hips' offset from their bind position, in the character root's space (metres),
// interpolated linearly.
struct HipsPositionTrack {
  std::vector<float> times;
  std::vector<Vec3> positions;

  bool empty() const { return times.empty(); }
  Vec3 Sample(float seconds) const;
};

// A moment in a clip that calls an operation by name on the animated object's components.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  OpArg argument;
};

// A pose relative to the bind pose: per bone the rotation on top of its bind rotation, and the
// hips' offset from their bind position in the character root's space.
struct BonePose {
  std::array<Quat, kHumanBoneCount> rotations;
  Vec3 hipsOffset{0, 0, 0};

  static BonePose Bind();
  // Blends towards `other` by `weight` (0 keeps this pose), on the bones of `mask` only.
  void BlendTowards(const BonePose& other, float weight, const std::array<bool, kHumanBoneCount>& mask);
};

// An animation clip read from assets/clips/<name>.json (see animation_clip_reader.h).
//
// Between keys a track interpolates; before its first key and after its last it holds that key.
// The state that plays a clip decides whether it loops: past the end, a looping state wraps and
// one that plays once holds the end.
//
// Root motion is the horizontal (x, z) travel of the hips keys: the character root moves by it
// while the hips bone keeps only the vertical part of the offset, so the body stays over its root.
struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::array<BoneRotationTrack, kHumanBoneCount> bones;
  HipsPositionTrack hips;
  std::vector<AnimationEvent> events;  // ascending time

  // Clip time in seconds at a normalised play time (1 = played through once).
  float TimeAt(double normalizedTime, bool looping) const;
  // The pose at a clip time; hipsOffset holds the vertical part only (see above).
  void Sample(float clipTime, BonePose& pose) const;
  // The root's horizontal travel between two normalised play times (from <= to), in the root's
  // space, counting every loop in between.
  Vec3 RootTravel(double fromNormalized, double toNormalized, bool looping) const;
  // The events that play passes going from one normalised time to a later one, in the order it
  // passes them: each once per loop whose time lies after `fromNormalized` (or at it, when
  // `includeFrom`) and at or before `toNormalized`.
  void EventsPassed(double fromNormalized, double toNormalized, bool includeFrom, bool looping,
                    std::vector<const AnimationEvent*>& passed) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace hc
