#include "engine/input/input.h"

namespace hc {

InputState& Input::Current() {
  static InputState state;
  return state;
}

}  // namespace hc
