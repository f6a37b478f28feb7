#pragma once

#include <SDL.h>

#include <bitset>
#include <map>
#include <set>
#include <string>

#include "engine/input/input_state.h"
#include "engine/window/gamepad_bindings.h"

namespace hc {

// Turns game controller events into input by the bindings: a bound stick forces its named axis
// while it is out of the dead zone and lets go inside it (the keyboard then drives the axis
// again); a bound button holds its key, and so does a bound trigger pulled past half way. Controllers are opened as they are plugged in; pulling
// one out lets go of everything it held.
class GamepadMapper {
 public:
  explicit GamepadMapper(GamepadBindings bindings);
  ~GamepadMapper();
  GamepadMapper(const GamepadMapper&) = delete;
  GamepadMapper& operator=(const GamepadMapper&) = delete;

  // Controller events (devices, sticks, buttons); other events are ignored.
  void Handle(const SDL_Event& event, InputState& state);

  // A stick reading of -32768..32767 as -1..1, 0 within the dead zone and rescaled beyond it
  // so that the axis still starts from 0; inverted when the binding says so.
  static float AxisValue(Sint16 raw, bool invert, float deadZone);

 private:
  void OnAxis(SDL_GameControllerAxis stick, Sint16 raw, InputState& state);
  void OnButton(SDL_GameControllerButton button, bool down, InputState& state);
  void Hold(KeyCode key, bool down, InputState& state);
  void ReleaseAll(InputState& state);

  GamepadBindings bindings_;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::set<std::string> forcedAxes_;
  std::bitset<kKeyCodeCount> heldKeys_;
  std::set<std::string> reportedAxes_;
};

}  // namespace hc
