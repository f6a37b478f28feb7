#pragma once

#include "engine/core/math.h"

namespace hc {

// What a view sees, in the engine's axes: an eye, its rotation (looking along its z axis) and
// either a perspective pyramid or an orthographic box between two distances along the view.
struct ViewVolume {
  Vec3 eye{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool orthographic = false;
  float fieldOfView = 60;  // perspective: vertical, degrees
  float aspect = 1;        // width / height
  float halfHeight = 1;    // orthographic: half the box's height
  float nearClip = 0.3f;
  float farClip = 1000;
};

}  // namespace hc
