#include "kits/character/generic_input.h"

#include <optional>
#include <set>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "kits/character/virtual_buttons.h"

namespace hc::character {

namespace {

// An unknown key name reads as never pressed; it is reported once.
std::optional<KeyCode> KeyNamed(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::optional<KeyCode> key = FindKey(name);
  if (!key) {
    static std::set<std::string> reported;
    if (reported.insert(name).second)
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
