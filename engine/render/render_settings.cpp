/*
 * Computes fog visibility from a SceneLook and gives access to the current engine's look, which
 * Reset overwrites in place with the defaults.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/core/engine.h"

namespace hc {

float SceneLook::FogVisibility(float distance) const {
  if (!fog) return 1;
  float f = 1;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // From 0 to 300, a distance of 75 gives 225 / 300 = 0.75. A span of zero or less becomes a
      // hard step at fogEndDistance, avoiding the division.
      f = span > 0 ? (fogEndDistance - distance) / span : (distance < fogEndDistance ? 1.0f : 0.0f);
      break;
    }
    case FogMode::Exponential:
      f = std::exp(-fogDensity * distance);
      break;
    case FogMode::ExponentialSquared: {
      float x = fogDensity * distance;
      f = std::exp(-x * x);
      break;
    }
  }
  // The linear form exceeds 1 before the start distance and drops below 0 past the end.
  return mathf::Clamp01(f);
}

SceneLook& RenderSettings::Look() { return CurrentService<SceneLook>(); }

void RenderSettings::Reset() { Look() = SceneLook{}; }

}  // namespace hc
