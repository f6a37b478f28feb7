/*
 * Supplies the default axis table and moves key axes at a fixed rate per second.
 */
#include "engine/input/input_axis.h"

#include <cmath>

namespace hc {
namespace {

// Returns the target itself once it is within reach, so the value never overshoots or jitters
// around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

std::vector<AxisDefinition> DefaultAxes() {
  return {
      {"Horizontal", AxisSource::Keys, KeyCode::D, KeyCode::A, KeyCode::RightArrow,
       KeyCode::LeftArrow, 3.0f, 3.0f, true},
      {"Vertical", AxisSource::Keys, KeyCode::W, KeyCode::S, KeyCode::UpArrow,
       KeyCode::DownArrow, 3.0f, 3.0f, true},
      {"Mouse X", AxisSource::MouseX, KeyCode::None, KeyCode::None, KeyCode::None,
       KeyCode::None, 0.1f, 0.0f, false},
      {"Mouse Y", AxisSource::MouseY, KeyCode::None, KeyCode::None, KeyCode::None,
       KeyCode::None, 0.1f, 0.0f, false},
      {"Mouse ScrollWheel", AxisSource::MouseWheel, KeyCode::None, KeyCode::None, KeyCode::None,
       KeyCode::None, 1.0f, 0.0f, false},
  };
}

// At sensitivity 3 and 0.1 s frames, a held key takes the axis through 0.3, 0.6 and 0.9 to 1.
float SmoothKeyAxis(const AxisDefinition& axis, float current, float target, float deltaTime) {
  if (target == 0.0f) return MoveTowards(current, 0.0f, axis.gravity * deltaTime);
  // Opposite signs give a negative product: from 0.5 toward -1, the same frame ends at -0.3, not
  // 0.2.
  if (axis.snap && current * target < 0.0f) current = 0.0f;
  return MoveTowards(current, target, axis.sensitivity * deltaTime);
}

}  // namespace hc
