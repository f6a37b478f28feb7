/*
 * Converts anchors, pivot and offsets into a screen rectangle. The parent is already in screen
 * pixels, so only reference lengths are scaled.
 */
#include "engine/ui/rect_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_layout.h"

namespace hc {

Rect RectLayout::ScreenRect() const { return ScreenRectOf(*gameObject()); }

Rect RectLayout::Place(const Rect& parent, float scale) const {
  Vec2 from = parent.min + parent.size() * anchorMin;
  Vec2 to = parent.min + parent.size() * anchorMax;
  Vec2 size = (to - from) + sizeDelta * scale;
  if (auto* group = GetComponent<HorizontalLayoutGroup>();
      group && group->enabled() && group->fitContentWidth) {
    // Replaced before the pivot is applied, so a fitted width also grows around the pivot.
    size.x = group->PreferredWidth() * scale;
  }
  Vec2 pivotAt = from + (to - from) * pivot + anchoredPosition * scale;
  Rect r;
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

}  // namespace hc
