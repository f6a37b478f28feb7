/*
 * Moves a button focus with the arrow keys and clicks the focused button. On a relevant key press,
 * Step gathers the navigable buttons of one canvas, checks that the focus is still among them, and
 * then either sets a first focus, moves it or clicks. Candidates are gathered anew each time, so
 * the only state carried between frames is the focus the caller holds.
 */
#include "engine/ui/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace hc {

namespace {

// The interactable buttons on screen of the topmost enabled interface that has any.
std::vector<Button*> Candidates() {
  std::vector<Canvas*> roots = Canvas::EnabledRootsInDrawOrder();
  // Topmost canvas first, stopping at the first with a navigable button: an open dialog keeps the
  // focus from the buttons beneath it.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    std::vector<Button*> buttons;
    for (Button* button : (*it)->gameObject()->GetComponentsInChildren<Button>())
      if (KeyNavigation::Navigable(*button)) buttons.push_back(button);
    if (!buttons.empty()) return buttons;
  }
  return {};
}

// The nearest candidate from `from` in `direction`, counting sideways distance double so that
// the focus goes straight on before it goes across.
Button* Nearest(const std::vector<Button*>& buttons, const Button* from, Vec2 direction) {
  const Vec2 start = ScreenRectOf(*from->gameObject()).center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 d = ScreenRectOf(*b->gameObject()).center() - start;
    const float along = d.x * direction.x + d.y * direction.y;
    // Skips buttons behind the start or level with it, with a pixel of tolerance for rounding.
    if (along <= 1.0f) continue;
    // The direction has length 1, so this cross product is the distance off the straight line.
    // Going right, a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 60 = 120, so
    // the farther but straight one wins.
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

}  // namespace

bool KeyNavigation::Navigable(const Button& button) {
  if (!button.interactable || !button.isActiveAndEnabled()) return false;
  const Rect rect = ScreenRectOf(*button.gameObject());
  const Rect screen = Canvas::ScreenPixels();
  // Only the centre has to be on the screen; a button partly over the edge still counts.
  return rect.width() > 0 && rect.height() > 0 && screen.Contains(rect.center());
}

void KeyNavigation::Step(GameObject*& focus) {
  const InputState& input = Input::Current();
  if (input.cursorLocked()) return;
  struct Move {
    KeyCode key;
    Vec2 direction;
  };
  static constexpr Move kMoves[] = {{KeyCode::UpArrow, {0, 1}},
                                    {KeyCode::DownArrow, {0, -1}},
                                    {KeyCode::LeftArrow, {-1, 0}},
                                    {KeyCode::RightArrow, {1, 0}}};
  const Move* move = nullptr;
  // The last match wins: with up and right pressed in the same frame, the focus goes right.
  for (const Move& m : kMoves)
    if (input.GetKeyDown(m.key)) move = &m;
  const bool press = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
                     input.GetKeyDown(KeyCode::Space);
  if (!move && !press) return;
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) return;
  Button* current = focus ? focus->GetComponent<Button>() : nullptr;
  // The focused button may have been disabled, or a canvas above may now hold the candidates; then
  // the focus starts over.
  const bool focusValid = current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
  if (!focusValid) {
    // The first key only shows where the focus is: the top-left button of the interface.
    Button* first = buttons.front();
    for (Button* b : buttons) {
      const Vec2 c = ScreenRectOf(*b->gameObject()).center();
      const Vec2 f = ScreenRectOf(*first->gameObject()).center();
      // Up is positive y. Centres within a pixel in height count as one row, where the smaller x
      // wins.
      if (c.y > f.y + 1.0f || (std::fabs(c.y - f.y) <= 1.0f && c.x < f.x)) first = b;
    }
    focus = first->gameObject();
    return;
  }
  if (move) {
    // With no button that way the focus stays. A move also takes precedence over a press in the
    // same frame.
    if (Button* next = Nearest(buttons, current, move->direction)) focus = next->gameObject();
    return;
  }
  current->Click();
}

}  // namespace hc
