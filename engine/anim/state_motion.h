#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"

namespace hc {

class AnimatorParameters;

// One clip of a state's motion, placed in its blend tree: a threshold on the tree's parameter
// (1-D) or a point in the plane of its two parameters (2-D).
struct BlendMotion {
  std::string clipName;
  // Null when the clip could not be read: the motion stands in the bind pose.
  AnimationClipPtr clip;
  Vec2 position{0, 0};  // 1-D: x is the threshold

  float length() const { return clip ? clip->length : 1.0f; }
};

// What a state plays: one clip, or a blend tree of clips weighted by one float parameter
// (1-D, linear between the two neighbouring thresholds) or two (2-D, gradient-band
// interpolation over the motions' points, so any layout works: a centre idle surrounded by
// walks and runs in eight directions, say). Every motion plays at the same normalised time, so
// cycles stay in step; the state's length is the weighted mean of the motions' lengths.
struct StateMotion {
  enum class Kind { None, Clip, Tree1D, Tree2D };
  Kind kind = Kind::None;
  std::vector<BlendMotion> motions;
  int parameterX = -1;  // index into the controller's parameters
  int parameterY = -1;  // 2-D only

  bool empty() const { return kind == Kind::None; }
  // One weight per motion, summing to 1.
  void Weights(const AnimatorParameters& parameters, std::vector<float>& weights) const;
  // The weighted mean length in seconds.
  float Length(const std::vector<float>& weights) const;
  // The motion whose events play: the heaviest one, so a footstep fires once however the
  // tree blends.
  int Leading(const std::vector<float>& weights) const;
};

// Weights for 1-D thresholds (any order) at `value`.
void BlendWeights1D(const std::vector<BlendMotion>& motions, float value, std::vector<float>& weights);
// Gradient-band weights for 2-D points at `point`.
void BlendWeights2D(const std::vector<BlendMotion>& motions, Vec2 point, std::vector<float>& weights);

}  // namespace hc
