#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/engine_system.h"
#include "engine/render/camera_view.h"

namespace hc {

// The render data pass, headless too: after every LateUpdate (cameras placed for the frame) it
// takes the view of each enabled camera. Nothing is done per renderer until it is asked about:
// Renderer::isVisible tests the renderer against these views once per pass, so the pass costs
// the same with ten renderers as with ten thousand. Game code reads the result from the next
// frame's Update on. The latest made RenderSystem is the one renderers ask.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void AfterLateUpdate(float deltaTime) override;
  // The same pass, on demand.
  static void UpdateVisibility();

  // The live system, or null.
  static RenderSystem* Current();
  // Counts passes; 0 before the first.
  std::uint64_t pass() const { return pass_; }
  // Whether any view of the last pass sees bounds on the layer.
  bool Sees(const Bounds& bounds, int layer) const;

 private:
  void TakeViews();

  std::vector<CameraView> views_;
  std::uint64_t pass_ = 0;
};

}  // namespace hc
