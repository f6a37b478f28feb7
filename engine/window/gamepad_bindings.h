#pragma once

#include <SDL.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/platform/status.h"

namespace hc {

// A controller stick or trigger driving a named input axis ("Horizontal").
struct GamepadAxisBinding {
  SDL_GameControllerAxis stick = SDL_CONTROLLER_AXIS_INVALID;
  std::string axis;
  bool invert = false;
};

// What a game controller does, kept in the data folder as controller_bindings.json for the
// player to edit:
//   {"deadZone": 0.2,
//    "axes": {"leftx": {"axis": "Horizontal"}, "lefty": {"axis": "Vertical", "invert": true}},
//    "buttons": {"a": "Space", "rightshoulder": "Mouse0", "righttrigger": "Mouse1", ...}}
// Sticks and buttons use SDL's names ("leftx", "a", "dpup", "start"); keys use the engine's key
// names. The two triggers may be buttons too: pulled past half way they hold their key.
struct GamepadBindings {
  static constexpr const char* kFileName = "controller_bindings.json";

  float deadZone = 0.2f;
  std::vector<GamepadAxisBinding> axes;
  std::vector<std::pair<SDL_GameControllerButton, KeyCode>> buttons;
  std::vector<std::pair<SDL_GameControllerAxis, KeyCode>> triggers;

  // Left stick to "Horizontal" and "Vertical"; every other button and both triggers to one of
  // the keys the hero's actions and powers are bound to, no key twice.
  static GamepadBindings Defaults();
  // Unknown keys are refused; the error names `source`, the place in it and the bad value.
  static Result<GamepadBindings> FromJson(const nlohmann::json& json, const std::string& source = kFileName);
  nlohmann::json ToJson() const;

  // The bindings in `folder`, writing the defaults there first when there is no file yet. A
  // damaged file is reported and left for the player to fix; the defaults are used meanwhile.
  static GamepadBindings LoadOrCreate(const std::filesystem::path& folder);
};

}  // namespace hc
