/*
 * Measures and places a row of children. PreferredWidth and PlaceChild walk the siblings with the
 * same filter and the same width rule, which keeps a fitted group exactly as wide as its row. Sums
 * stay in reference pixels until the final rectangle is scaled.
 */
#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_layout.h"

namespace hc {

namespace {
// Null means the child takes neither width nor spacing.
const RectLayout* LaidOut(const Transform* child) {
  const GameObject* go = child->gameObject();
  return go->activeSelf() && !go->destroyed() ? go->GetComponent<RectLayout>() : nullptr;
}

float WidthOf(const RectLayout& layout) {
  auto* group = layout.GetComponent<HorizontalLayoutGroup>();
  // A nested fitted group is measured recursively, since its sizeDelta does not give its width.
  if (group && group->enabled() && group->fitContentWidth) return group->PreferredWidth();
  return layout.sizeDelta.x;
}
}  // namespace

float HorizontalLayoutGroup::PreferredWidth() const {
  float width = paddingLeft + paddingRight;
  int count = 0;
  for (const Transform* child : transform()->children()) {
    if (const RectLayout* layout = LaidOut(child)) {
      width += WidthOf(*layout);
      ++count;
    }
  }
  // Paddings of 10 and 10, three children of 50 and a spacing of 5 give 20 + 150 + 10 = 180.
  if (count > 1) width += spacing * static_cast<float>(count - 1);
  return width;
}

Rect HorizontalLayoutGroup::PlaceChild(const GameObject& child, const Rect& groupRect,
                                       float scale) const {
  float x = paddingLeft;
  for (const Transform* sibling : transform()->children()) {
    const RectLayout* layout = LaidOut(sibling);
    if (!layout) continue;
    if (sibling == child.transform()) {
      Vec2 size{WidthOf(*layout), layout->sizeDelta.y};
      float middle =
          (groupRect.min.y + paddingBottom * scale + groupRect.max.y - paddingTop * scale) * 0.5f;
      Rect r;
      r.min = {groupRect.min.x + x * scale, middle - size.y * scale * 0.5f};
      r.max = r.min + size * scale;
      return r;
    }
    x += WidthOf(*layout) + spacing;
  }
  // A child outside the row gets the group's whole rectangle.
  return groupRect;
}

}  // namespace hc
