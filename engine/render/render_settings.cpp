#include "engine/render/render_settings.h"

#include <cmath>

namespace hc {

float RenderSettings::FogVisibility(float distance) {
  if (!fog) return 1;
  float f = 1;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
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
  return mathf::Clamp01(f);
}

void RenderSettings::Reset() {
  ambientLight = {0.21f, 0.23f, 0.26f, 1.0f};
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
}

}  // namespace hc
