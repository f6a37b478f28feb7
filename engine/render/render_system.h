#pragma once

#include "engine/core/engine_system.h"

namespace hc {

// The render data pass, headless too: after every LateUpdate (cameras and objects placed for
// the frame) it marks each enabled renderer visible when any enabled camera can see it. Game
// code reads the result (Renderer::isVisible) from the next frame's Update on.
class RenderSystem : public EngineSystem {
 public:
  void AfterLateUpdate(float deltaTime) override;
  // The same pass, on demand.
  static void UpdateVisibility();
};

}  // namespace hc
