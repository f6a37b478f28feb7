/*
 * Answers whether an action's button is held or has just gone down, asking keyboard, controller
 * and on-screen button in that order and stopping at the first yes. Key names are resolved through
 * KeyNamed on every call, so a changed binding takes effect at once. Empty names are skipped
 * without a report.
 */
#include "kits/character/generic_input.h"

#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "kits/character/virtual_buttons.h"

namespace hc::character {

namespace {

// An unknown key name reads as never pressed; it is reported once per engine.
struct ReportedKeys {
  std::set<std::string> names;
};

std::optional<KeyCode> KeyNamed(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::optional<KeyCode> key = FindKey(name);
  if (!key) {
    // insert().second is true only for a name not yet in the set, so polling a misspelt key every
    // frame logs it once.
    if (CurrentService<ReportedKeys>().names.insert(name).second)
      log::EngineError("character input: \"" + name +
                       "\" is not a key name; the key is never pressed");
  }
  return key;
}

}  // namespace

bool GenericInput::GetButton() const {
  if (auto key = KeyNamed(keyboard); key && Input::GetKey(*key)) return true;
  if (!joystick.empty() && VirtualButtons::Joystick().GetButton(joystick)) return true;
  return !mobile.empty() && VirtualButtons::Mobile().GetButton(mobile);
}

bool GenericInput::GetButtonDown() const {
  if (auto key = KeyNamed(keyboard); key && Input::GetKeyDown(*key)) return true;
  if (!joystick.empty() && VirtualButtons::Joystick().GetButtonDown(joystick)) return true;
  return !mobile.empty() && VirtualButtons::Mobile().GetButtonDown(mobile);
}

}  // namespace hc::character
