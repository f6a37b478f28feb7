#pragma once

#include "engine/input/input_state.h"

namespace hc {

// A producer of device events (the window backend, scripted automation). Polled once per frame,
// before the state applies its queue.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputState& state, float unscaledDeltaTime) = 0;
};

}  // namespace hc
