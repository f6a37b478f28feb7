#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hc {

// A directional light, like the sun: it shines along its object's forward axis everywhere at
// once. The first enabled light lights the scene.
class Light : public Component {
 public:
  Vec4 color{1, 1, 1, 1};
  float intensity = 1;
  // Whether it casts shadows (off unless the scene asks).
  bool shadows = false;
  // How far from the camera shadows are drawn, in metres.
  float shadowDistance = 60;

  // The light that lights the scene; null when none is enabled.
  static Light* sun();
  // The way the light travels, in world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hc
