#pragma once

#include <vector>

namespace hc {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent holds
// the key's value until the next key (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve of keys sorted by time, evaluated by cubic Hermite interpolation between
// neighbouring keys; outside the keys it holds the first or last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: an S-shaped ease between the two values.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts a key in time order and returns its index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // A key with flat tangents.
  int AddKey(float time, float value);

  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Time of the last key; 0 for a curve without keys.
  float lastKeyTime() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace hc
