/*
 * Finds screen rectangles by collecting an object's ancestors up to its root canvas, then placing
 * each one inside the rectangle of the one before, outermost first.
 */
#include "engine/ui/ui_layout.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_layout.h"

namespace hc {

Rect PlaceInParent(const GameObject& object, const Rect& parentRect, float scale) {
  const RectLayout* layout = object.GetComponent<RectLayout>();
  if (!layout) return parentRect;
  if (const Transform* parent = object.transform()->parent()) {
    auto* group = parent->gameObject()->GetComponent<HorizontalLayoutGroup>();
    // An inactive child is not placed by the group; it falls through to its own layout.
    if (group && group->enabled() && object.activeSelf()) {
      return group->PlaceChild(object, parentRect, scale);
    }
  }
  return layout->Place(parentRect, scale);
}

Rect ScreenRectOf(const GameObject& object) {
  // The chain from the object up to its root canvas (excluded), or to the top.
  Canvas* canvas = Canvas::RootOf(object);
  std::vector<const GameObject*> chain;
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    // The canvas itself is left out because the walk down already starts from the whole screen.
    if (canvas && t->gameObject() == canvas->gameObject()) break;
    chain.push_back(t->gameObject());
  }
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  Rect rect = Canvas::ScreenPixels();
  // The chain runs from child to ancestor, so it is walked backwards: each step needs its parent's
  // finished rectangle.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = PlaceInParent(**it, rect, scale);
  return rect;
}

float ScaleFactorOf(const GameObject& object) {
  Canvas* canvas = Canvas::RootOf(object);
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace hc
