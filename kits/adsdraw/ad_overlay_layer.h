#pragma once

#include <optional>
#include <set>

#include "engine/core/engine_system.h"
#include "engine/render/overlay_painter.h"
#include "kits/ads/ad_types.h"

namespace hc::ads {

// The house ad service's overlay on the screen (HouseAdService::overlay()): the banner strip and
// the medium rectangle, with a full-screen ad over both, all drawn above the interface. A click
// or tap that goes down and comes up on the full-screen ad's close button closes it
// (HouseAdService::CloseOverlay). Only the house service has an overlay; with another service in
// use the layer does nothing. Runs headless too, so scripts can close ads by clicking.
class AdOverlayLayer final : public EngineSystem, public OverlayPainter {
 public:
  // Frame step 1; the layer must be added after the input system, to see this frame's input.
  void BeginFrame(float unscaledDeltaTime) override;
  void Paint(Painter2D& painter) override;

  // Real seconds the current full-screen ad has been shown for; 0 without one.
  float secondsShown() const { return secondsShown_; }

 private:
  std::optional<FullScreenAd> shown_;
  float secondsShown_ = 0.0f;
  bool mouseArmed_ = false;     // mouse button 0 went down on the close button
  std::set<int> armedFingers_;  // touches that began on it
};

}  // namespace hc::ads
