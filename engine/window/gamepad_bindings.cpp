/*
 * Builds the controller bindings and converts them to and from JSON. LoadOrCreate is the way in
 * from disk: a missing file is written from Defaults through ToJson, an existing one goes through
 * ReadJsonFile and FromJson, and a failure on either path is logged and ends in the defaults.
 * Triggers are a separate list in memory, as SDL reports them as axes, but share the "buttons"
 * object in the file, so FromJson sorts them out and ToJson merges them back.
 */
#include "engine/window/gamepad_bindings.h"

#include <optional>

#include "engine/platform/file_io.h"
#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {
using Parsed = Result<GamepadBindings>;
}  // namespace

GamepadBindings GamepadBindings::Defaults() {
  GamepadBindings b;
  // SDL reports a stick pushed up as a negative Y, so the vertical axis is inverted to make up
  // positive.
  b.axes = {{SDL_CONTROLLER_AXIS_LEFTX, "Horizontal", false},
            {SDL_CONTROLLER_AXIS_LEFTY, "Vertical", true}};
  b.buttons = {
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},              // jump; climb in flight
      {SDL_CONTROLLER_BUTTON_B, KeyCode::X},                  // leave flight
      {SDL_CONTROLLER_BUTTON_X, KeyCode::F},                  // take off
      {SDL_CONTROLLER_BUTTON_Y, KeyCode::E},                  // get in or out of a vehicle
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::LeftShift},  // sprint
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::Mouse0},    // punch or fire
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::C},          // crouch
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::V},         // kick
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Q},            // grappling hook
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::LeftControl},  // dive in flight
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::G},          // fire wave
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Tab},       // next weapon
      {SDL_CONTROLLER_BUTTON_BACK, KeyCode::F1},              // controls help
      {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},         // pause
  };
  b.triggers = {
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, KeyCode::Z},        // aim
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, KeyCode::Mouse1},  // laser while held
  };
  return b;
}

Parsed GamepadBindings::FromJson(const nlohmann::json& json, const std::string& source) {
  // Starts from an empty set, not from Defaults: a file without "axes" or "buttons" binds none of
  // them, while a missing deadZone keeps the member's 0.2.
  GamepadBindings b;
  try {
    JsonNode top(json, source);
    top.ExpectOnlyKeys({"deadZone", "axes", "buttons"});
    if (auto deadZone = top.Find("deadZone")) {
      b.deadZone = deadZone->AsFloat();
      // A dead zone of 1 would make GamepadMapper::AxisValue divide by 1 - 1 = 0.
      if (b.deadZone < 0 || b.deadZone >= 1) deadZone->Expected("a number from 0 to below 1");
    }
    if (auto axes = top.Find("axes")) {
      for (const auto& [name, entry] : axes->Members()) {
        // Triggers are accepted here as well as sticks, so a trigger can drive an axis by its
        // travel.
        SDL_GameControllerAxis stick = SDL_GameControllerGetAxisFromString(name.c_str());
        if (stick == SDL_CONTROLLER_AXIS_INVALID)
          entry.Fail("not a controller stick or trigger (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        entry.ExpectOnlyKeys({"axis", "invert"});
        b.axes.push_back({stick, entry.Name("axis"), entry.Bool("invert", false)});
      }
    }
    if (auto buttons = top.Find("buttons")) {
      for (const auto& [name, entry] : buttons->Members()) {
        SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        // One name is looked up both ways: "a" is found as a button, "lefttrigger" as an axis, and
        // "leftx" is refused because that axis is no trigger.
        SDL_GameControllerAxis trigger = SDL_GameControllerGetAxisFromString(name.c_str());
        bool isTrigger = trigger == SDL_CONTROLLER_AXIS_TRIGGERLEFT || trigger == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        if (button == SDL_CONTROLLER_BUTTON_INVALID && !isTrigger)
          entry.Fail("not a controller button (a, b, x, y, back, start, leftshoulder, rightshoulder, leftstick, "
                     "rightstick, dpup, ..., lefttrigger, righttrigger)");
        // A value that is not a string counts as no key, so a number and an unknown name end in
        // the same error.
        std::optional<KeyCode> key = entry.json().is_string() ? FindKey(entry.AsText()) : std::nullopt;
        if (!key || *key == KeyCode::None) entry.Expected("a key name");
        if (isTrigger)
          b.triggers.emplace_back(trigger, *key);
        else
          b.buttons.emplace_back(button, *key);
      }
    }
  } catch (const JsonError& e) {
    // The first bad entry drops the whole file; bindings read before it are discarded with b.
    return Parsed::Failure(e.what());
  }
  return b;
}

// Controls are the object keys, so if one control is bound twice only its last binding is written.
nlohmann::json GamepadBindings::ToJson() const {
  nlohmann::json axesJson = nlohmann::json::object();
  for (const auto& a : axes) {
    nlohmann::json entry = {{"axis", a.axis}};
    // Left out when false, which is what FromJson assumes for a missing key.
    if (a.invert) entry["invert"] = true;
    axesJson[SDL_GameControllerGetStringForAxis(a.stick)] = entry;
  }
  nlohmann::json buttonsJson = nlohmann::json::object();
  for (const auto& [button, key] : buttons)
    buttonsJson[SDL_GameControllerGetStringForButton(button)] = std::string(KeyName(key));
  for (const auto& [trigger, key] : triggers)
    buttonsJson[SDL_GameControllerGetStringForAxis(trigger)] = std::string(KeyName(key));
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
  auto parsed = FromJson(json.Value(), path.string());
  if (!parsed) {
    log::EngineError(parsed.Error() + "; controllers use the default bindings");
    return Defaults();
  }
  return std::move(parsed.Value());
}

}  // namespace hc
