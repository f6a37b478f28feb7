/*
 * Turns a state's blend parameters into one weight per motion, then derives the state's length and
 * its leading motion from those weights. Weights picks the 1-D or 2-D blend by kind and fills a
 * vector the caller owns; Length and Leading expect that same vector, in motion order.
 */
#include "engine/anim/state_motion.h"

#include <algorithm>

#include "engine/anim/animator_parameters.h"

namespace hc {

void BlendWeights1D(const std::vector<BlendMotion>& motions, float value,
                    std::vector<float>& weights) {
  weights.assign(motions.size(), 0.0f);
  if (motions.empty()) return;
  // The nearest threshold at or below the value and the nearest above it.
  int below = -1, above = -1;
  // With thresholds 0, 2 and 5 and a value of 3, below is 1 and above is 2, so f is 1/3 and the
  // weights come out as 0, 2/3 and 1/3. Among equal thresholds the first one wins, because the
  // comparisons are strict.
  for (int i = 0; i < static_cast<int>(motions.size()); ++i) {
    float t = motions[i].position.x;
    if (t <= value && (below < 0 || t > motions[below].position.x)) below = i;
    if (t > value && (above < 0 || t < motions[above].position.x)) above = i;
  }
  if (below < 0) {
    weights[above] = 1;
  } else if (above < 0) {
    weights[below] = 1;
  } else {
    float lo = motions[below].position.x, hi = motions[above].position.x;
    // lo <= value < hi holds here, so the divisor is above zero.
    float f = (value - lo) / (hi - lo);
    weights[below] = 1 - f;
    weights[above] = f;
  }
}

void BlendWeights2D(const std::vector<BlendMotion>& motions, Vec2 point,
                    std::vector<float>& weights) {
  std::size_t n = motions.size();
  weights.assign(n, 0.0f);
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 pi = motions[i].position;
    Vec2 toPoint = point - pi;
    float w = 1;
    for (std::size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      Vec2 edge = motions[j].position - pi;
      float lengthSquared = glm::dot(edge, edge);
      // A motion at the same point gives no direction to measure along and would divide by zero.
      if (lengthSquared <= 0) continue;
      // Falls from 1 at this motion to 0 level with the other one. For motions at (0,0) and (2,0)
      // and a point at (0.5,0), the first gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
      w = std::min(w, 1 - glm::dot(toPoint, edge) / lengthSquared);
    }
    weights[i] = std::max(w, 0.0f);
    total += weights[i];
  }
  if (total <= 0) {
    // Only reached with coincident points; the nearest motion plays.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (glm::distance(point, motions[i].position) < glm::distance(point, motions[nearest].position))
        nearest = i;
    if (n) weights[nearest] = 1;
    return;
  }
  for (float& w : weights) w /= total;
}

void StateMotion::Weights(const AnimatorParameters& parameters,
                          std::vector<float>& weights) const {
  switch (kind) {
    case Kind::None:
      weights.clear();
      return;
    case Kind::Clip:
      weights.assign(1, 1.0f);
      return;
    case Kind::Tree1D:
      BlendWeights1D(motions, parameters.GetFloat(parameterX), weights);
      return;
    case Kind::Tree2D:
      BlendWeights2D(motions,
                     Vec2(parameters.GetFloat(parameterX), parameters.GetFloat(parameterY)),
                     weights);
      return;
  }
}

float StateMotion::Length(const std::vector<float>& weights) const {
  float length = 0;
  for (std::size_t i = 0; i < motions.size() && i < weights.size(); ++i)
    length += motions[i].length() * weights[i];
  // An empty motion or zero-length clips give one second, so the result is always above zero.
  return length > 0 ? length : 1.0f;
}

int StateMotion::Leading(const std::vector<float>& weights) const {
  int best = -1;
  // The first of equal weights leads; without weights the result is -1.
  for (int i = 0; i < static_cast<int>(weights.size()); ++i)
    if (best < 0 || weights[i] > weights[best]) best = i;
  return best;
}

}  // namespace hc
