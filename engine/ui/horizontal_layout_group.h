#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace hc {

class GameObject;

// Lays its active children that have a RectLayout out in a row, left to right in sibling order,
// each at its own size (sizeDelta) and centred vertically; their anchors and positions are not
// used. Lengths are reference pixels. Scroll lists use it for content built at run time.
class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;
  float paddingLeft = 0.0f;
  float paddingRight = 0.0f;
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  // The group's own width becomes PreferredWidth(), whatever its anchors and sizeDelta say.
  bool fitContentWidth = false;

  // Padding, the children's widths and the spacing between them.
  float PreferredWidth() const;
  // The rectangle of one laid-out child, given the group's own rectangle.
  Rect PlaceChild(const GameObject& child, const Rect& groupRect, float scale) const;
};

}  // namespace hc
