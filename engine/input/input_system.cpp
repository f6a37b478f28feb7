/*
 * Polls first, so freshly queued events count in this same frame.
 */
#include "engine/input/input_system.h"

namespace hc {

void InputSystem::BeginFrame(float unscaledDeltaTime) {
  for (const auto& source : sources_) source->Poll(state_, unscaledDeltaTime);
  state_.BeginFrame(unscaledDeltaTime);
}

}  // namespace hc
