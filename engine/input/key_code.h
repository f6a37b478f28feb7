#pragma once

#include <optional>
#include <string_view>

namespace hc {

// Every key and mouse button the engine reports. Names (KeyName) are the enumerator names, the
// spelling automation scripts and key bindings use ("Space", "LeftShift", "UpArrow", "F").
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown, CapsLock,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma,
  Period, Slash,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;
// Mouse buttons 0 (left), 1 (right) and 2 (middle) are the keys Mouse0..Mouse2.
inline constexpr int kMouseButtonCount = 3;

std::string_view KeyName(KeyCode key);
// Exact, case-sensitive match on the enumerator name; nullopt for an unknown name.
std::optional<KeyCode> FindKey(std::string_view name);
// Throws std::invalid_argument naming the unknown key.
KeyCode KeyFromName(std::string_view name);
// Throws std::out_of_range for a button outside 0..2.
KeyCode MouseButtonKey(int button);

}  // namespace hc
