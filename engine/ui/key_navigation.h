#pragma once

#include "engine/input/key_code.h"

namespace hc {

class Button;
class GameObject;

// Menus by keyboard and game controller (whose pad presses the arrow keys and A presses Space):
// the arrows move the focus to the nearest interactable button that way on the topmost
// interface that has any, Return, the keypad's Enter or Space presses the focused one. Only
// while the pointer is free (menus and pause); in play the keys belong to the hero.
class KeyNavigation {
 public:
  // One frame of it; `focus` is the event system's focused object, moved or kept.
  static void Step(GameObject*& focus);
  // Whether a button can take the focus: interactable, active and on the screen.
  static bool Navigable(const Button& button);
};

}  // namespace hc
