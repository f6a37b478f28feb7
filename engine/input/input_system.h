#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/input/input_state.h"

namespace hc {

// Frame step 1: polls every source into the state, then lets the state apply the frame's events.
class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(InputState& state = Input::Current()) : state_(state) {}

  // Sources are polled in the order they were added.
  template <class Source>
  Source& AddSource(std::unique_ptr<Source> source) {
    Source& added = *source;
    sources_.push_back(std::move(source));
    return added;
  }

  void BeginFrame(float unscaledDeltaTime) override;

 private:
  InputState& state_;
  std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace hc
