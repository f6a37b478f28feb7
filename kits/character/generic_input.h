#pragma once

#include <string>

#include "engine/core/field_codec.h"

namespace hc::character {

// One action's buttons: a keyboard key by its name ("Space", "LeftShift", "F"), a game
// controller button and an on-screen button, both by name (see VirtualButtons). Any of them may
// be empty. The action is held while any of its buttons is held.
struct GenericInput {
  std::string keyboard;
  std::string joystick;
  std::string mobile;

  bool GetButton() const;
  // Whether one of its buttons went down this frame.
  bool GetButtonDown() const;

  static void Describe(RecordBuilder<GenericInput>& b) {
    b.Field("keyboard", &GenericInput::keyboard)
        .Field("joystick", &GenericInput::joystick)
        .Field("mobile", &GenericInput::mobile);
  }
};

}  // namespace hc::character
