#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace hc {

// Where an interface element sits inside its parent's rectangle. Anchors (0..1 of the parent)
// give the reference point or stretched span; the pivot (0..1 of the element) is the point that
// anchoredPosition places and that the size grows around. Positions and sizes are reference
// pixels of the canvas. An object without one fills its parent.
class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  // Added to the anchors' span: the whole size when both anchors meet.
  Vec2 sizeDelta{100.0f, 100.0f};

  // This element's rectangle on the current screen.
  Rect ScreenRect() const;
  // Where this layout puts the element inside `parent`, at `scale` screen pixels per reference
  // pixel. A horizontal group on the element that fits its content decides the width.
  Rect Place(const Rect& parent, float scale) const;
};

}  // namespace hc
