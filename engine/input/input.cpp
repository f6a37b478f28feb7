/*
 * Looks up the current engine's input state on every call.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace hc {

InputState& Input::Current() { return CurrentService<InputState>(); }

}  // namespace hc
