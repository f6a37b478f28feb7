/*
 * Converts between keys and their names through one table indexed by the key's value, so a new
 * enumerator needs its name at the same position. Too many names fail to compile, but too few do
 * not: the missing entries are left empty.
 */
#include "engine/input/key_code.h"

#include <array>
#include <stdexcept>
#include <string>

namespace hc {
namespace {

// In enumerator order: the index of a name is its key's value.
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown", "CapsLock",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote",
    "BackQuote", "Comma", "Period", "Slash",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

}  // namespace

// A value outside the table reads as "None" and does not index past its end.
std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view("None");
}

// The match is exact and case-sensitive: "space" is not found. "None" is a valid name and returns
// KeyCode::None, which differs from nullopt.
std::optional<KeyCode> FindKey(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

// For names that must exist; FindKey is the variant that does not throw.
KeyCode KeyFromName(std::string_view name) {
  if (const auto key = FindKey(name)) return *key;
  throw std::invalid_argument("KeyFromName: unknown key name \"" + std::string(name) +
                              "\" (names are KeyCode enumerators such as \"Space\", \"F\")");
}

KeyCode MouseButtonKey(int button) {
  if (button < 0 || button >= kMouseButtonCount) {
    throw std::out_of_range("MouseButtonKey: mouse button " + std::to_string(button) +
                            " is not one of 0 (left), 1 (right), 2 (middle)");
  }
  // Relies on the mouse keys being consecutive enumerators, so button 2 gives Mouse0 + 2, which is
  // Mouse2.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace hc
