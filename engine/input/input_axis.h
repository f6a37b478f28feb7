#pragma once

#include <string>
#include <vector>

#include "engine/input/key_code.h"

namespace hc {

// What drives a named axis.
enum class AxisSource {
  Keys,         // positive minus negative key, smoothed
  MouseX,       // horizontal mouse motion this frame
  MouseY,       // vertical mouse motion this frame
  MouseWheel,   // wheel delta this frame
};

// One row of the axis table. Several rows may share a name (keyboard and, later, a gamepad);
// the axis then reads the row with the largest magnitude.
struct AxisDefinition {
  std::string name;
  AxisSource source = AxisSource::Keys;
  KeyCode positiveKey = KeyCode::None;
  KeyCode negativeKey = KeyCode::None;
  KeyCode altPositiveKey = KeyCode::None;
  KeyCode altNegativeKey = KeyCode::None;
  float sensitivity = 1.0f;  // key axes: units per second toward the target; others: scale
  float gravity = 0.0f;      // key axes: units per second back to 0 with no key held
  bool snap = false;         // key axes: jump to 0 when the target reverses sign
};

// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
std::vector<AxisDefinition> DefaultAxes();

// One frame of key-axis smoothing from `current` toward `target` (-1, 0 or 1).
float SmoothKeyAxis(const AxisDefinition& axis, float current, float target, float deltaTime);

}  // namespace hc
