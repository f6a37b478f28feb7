/*
 * Translates SDL key symbols and mouse button numbers into the engine's own codes. The key table
 * is built once, on the first lookup, from runs of letters, digits, keypad digits and function
 * keys plus a list of single pairs. Input without an entry gets a value the caller can test for:
 * KeyCode::None for keys, -1 for buttons.
 */
#include "engine/window/sdl_key_map.h"

#include <unordered_map>

namespace hc {

namespace {

const std::unordered_map<SDL_Keycode, KeyCode>& Table() {
  // The lambda runs on the first call only; C++ makes that initialisation happen once even with
  // several threads, and the table is const afterwards.
  static const std::unordered_map<SDL_Keycode, KeyCode> table = [] {
    std::unordered_map<SDL_Keycode, KeyCode> t;
    // SDL's letter symbols are consecutive character codes, and this relies on KeyCode's letters
    // being consecutive too: i = 25 pairs SDLK_z with KeyCode::A + 25.
    for (int i = 0; i < 26; ++i)
      t[SDLK_a + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
    for (int i = 0; i < 10; ++i)
      t[SDLK_0 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
    // Listed one by one because SDL places keypad 0 after keypad 9, so adding i to SDLK_KP_0 would
    // give wrong symbols.
    const SDL_Keycode keypad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                  SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int i = 0; i < 10; ++i)
      t[keypad[i]] = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i);
    // The position in the array picks the engine key, so the order matters: SDLK_F12 at index 11
    // becomes KeyCode::F1 + 11.
    const SDL_Keycode functions[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                     SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    for (int i = 0; i < 12; ++i)
      t[functions[i]] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    const std::pair<SDL_Keycode, KeyCode> named[] = {
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
        {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_EQUALS, KeyCode::Equals},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},
        {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_QUOTE, KeyCode::Quote},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
    };
    for (const auto& [sdl, key] : named) t[sdl] = key;
    return t;
  }();
  return table;
}

}  // namespace

KeyCode KeyFromSdl(SDL_Keycode key) {
  // A lookup with find leaves the table unchanged when the key is missing.
  auto it = Table().find(key);
  return it == Table().end() ? KeyCode::None : it->second;
}

// SDL numbers the buttons left 1, middle 2, right 3, so the order changes here: SDL's 3 becomes 1,
// while its 2 stays 2. Side buttons give -1.
int MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace hc
