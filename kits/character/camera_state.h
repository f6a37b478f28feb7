#pragma once

#include <string>

#include "engine/core/field_codec.h"

namespace hc::character {

// One named framing of the third-person camera ("Default", "Flying", "Aiming"): how far behind
// and above the target it sits, its field of view and how the mouse turns it.
struct CameraState {
  std::string name = "Default";
  float defaultDistance = 3;
  float minDistance = 0.5f;
  // Height of the point it orbits above the target's origin.
  float height = 1.6f;
  // Sideways shoulder offset of that point.
  float right = 0.35f;
  float fov = 60;
  // Degrees per unit of mouse axis.
  float xMouseSensitivity = 3;
  float yMouseSensitivity = 3;
  // Pitch limits, degrees (positive looks down on the target).
  float yMinLimit = -40;
  float yMaxLimit = 80;

  static void Describe(RecordBuilder<CameraState>& b) {
    b.Field("name", &CameraState::name)
        .Field("defaultDistance", &CameraState::defaultDistance)
        .Field("minDistance", &CameraState::minDistance)
        .Field("height", &CameraState::height)
        .Field("right", &CameraState::right)
        .Field("fov", &CameraState::fov)
        .Field("xMouseSensitivity", &CameraState::xMouseSensitivity)
        .Field("yMouseSensitivity", &CameraState::yMouseSensitivity)
        .Field("yMinLimit", &CameraState::yMinLimit)
        .Field("yMaxLimit", &CameraState::yMaxLimit);
  }
};

}  // namespace hc::character
