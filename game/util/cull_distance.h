#pragma once

#include "engine/core/component.h"

// Gives the camera on its object per-layer culling distances on its first frame: far traffic,
// props and details stop being drawn before the far plane.
class CullDistance final : public hc::Component {
 public:
  void Start() override;
};
