#include "engine/window/gamepad_bindings.h"

#include <optional>

#include "engine/platform/file_io.h"
#include "engine/platform/json_file.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {
using Parsed = Result<GamepadBindings>;
}  // namespace

GamepadBindings GamepadBindings::Defaults() {
  GamepadBindings b;
  b.axes = {{SDL_CONTROLLER_AXIS_LEFTX, "Horizontal", false},
            {SDL_CONTROLLER_AXIS_LEFTY, "Vertical", true}};
  b.buttons = {
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
      {SDL_CONTROLLER_BUTTON_B, KeyCode::B},
      {SDL_CONTROLLER_BUTTON_X, KeyCode::F},
      {SDL_CONTROLLER_BUTTON_Y, KeyCode::E},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::LeftShift},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::Mouse0},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
  };
  return b;
}

Parsed GamepadBindings::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return Parsed::Failure("not a JSON object");
  GamepadBindings b;
  if (json.contains("deadZone")) {
    const auto& d = json["deadZone"];
    if (!d.is_number() || d.get<float>() < 0 || d.get<float>() >= 1)
      return Parsed::Failure("deadZone: " + d.dump() + " is not a number from 0 to below 1");
    b.deadZone = d.get<float>();
  }
  if (json.contains("axes")) {
    const auto& axes = json["axes"];
    if (!axes.is_object()) return Parsed::Failure("axes: not an object of sticks");
    for (auto it = axes.begin(); it != axes.end(); ++it) {
      const std::string where = "axes." + it.key();
      SDL_GameControllerAxis stick = SDL_GameControllerGetAxisFromString(it.key().c_str());
      if (stick == SDL_CONTROLLER_AXIS_INVALID)
        return Parsed::Failure(where +
                               ": not a controller stick or trigger (leftx, lefty, "
                               "rightx, righty, lefttrigger, righttrigger)");
      const auto& v = it.value();
      if (!v.is_object() || !v.contains("axis") || !v["axis"].is_string())
        return Parsed::Failure(where + ": needs {\"axis\": name}");
      bool invert = false;
      if (v.contains("invert")) {
        if (!v["invert"].is_boolean()) return Parsed::Failure(where + ".invert: not true or false");
        invert = v["invert"].get<bool>();
      }
      b.axes.push_back({stick, v["axis"].get<std::string>(), invert});
    }
  }
  if (json.contains("buttons")) {
    const auto& buttons = json["buttons"];
    if (!buttons.is_object()) return Parsed::Failure("buttons: not an object of buttons");
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
      const std::string where = "buttons." + it.key();
      SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(it.key().c_str());
      if (button == SDL_CONTROLLER_BUTTON_INVALID)
        return Parsed::Failure(where +
                               ": not a controller button (a, b, x, y, back, start, "
                               "leftshoulder, rightshoulder, leftstick, rightstick, dpup, ...)");
      std::optional<KeyCode> key =
          it.value().is_string() ? FindKey(it.value().get<std::string>()) : std::nullopt;
      if (!key || *key == KeyCode::None)
        return Parsed::Failure(where + ": " + it.value().dump() + " is not a key name");
      b.buttons.emplace_back(button, *key);
    }
  }
  return b;
}

nlohmann::json GamepadBindings::ToJson() const {
  nlohmann::json axesJson = nlohmann::json::object();
  for (const auto& a : axes) {
    nlohmann::json entry = {{"axis", a.axis}};
    if (a.invert) entry["invert"] = true;
    axesJson[SDL_GameControllerGetStringForAxis(a.stick)] = entry;
  }
  nlohmann::json buttonsJson = nlohmann::json::object();
  for (const auto& [button, key] : buttons)
    buttonsJson[SDL_GameControllerGetStringForButton(button)] = std::string(KeyName(key));
  return {{"deadZone", deadZone}, {"axes", axesJson}, {"buttons", buttonsJson}};
}

GamepadBindings GamepadBindings::LoadOrCreate(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    GamepadBindings defaults = Defaults();
    if (Status written = WriteFileAtomic(path, defaults.ToJson().dump(2) + "\n"); !written)
      log::EngineError(written.Message() + "; controllers use the default bindings");
    return defaults;
  }
  auto json = ReadJsonFile(path);
  if (!json) {
    log::EngineError(json.Error() + "; controllers use the default bindings");
    return Defaults();
  }
  auto parsed = FromJson(json.Value());
  if (!parsed) {
    log::EngineError(path.string() + ": " + parsed.Error() +
                     "; controllers use the default bindings");
    return Defaults();
  }
  return std::move(parsed.Value());
}

}  // namespace hc
