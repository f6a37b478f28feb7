#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"

namespace hc::app {

// While a full-screen house ad covers the screen, the interface beneath it takes no pointer: the
// current event system is switched off until the ad closes, so that a click on the ad never
// presses a button under it. Frame step 1, after the ad overlay's own input (its close button).
class AdInputGuard final : public EngineSystem {
 public:
  void BeginFrame(float unscaledDeltaTime) override;

 private:
  Ref<EventSystem> switchedOff_;
};

}  // namespace hc::app
