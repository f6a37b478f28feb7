#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect.h"

namespace hc {

class RectLayout;

// A horizontal scroll list: `content`, wider than the viewport, slides sideways under it. The
// viewport (the scroll list's own rectangle unless set) clips everything below the scroll list.
// Dragging moves the content with the pointer, kept inside its range; the mouse wheel over the
// viewport scrolls it by `wheelStep` of its range per wheel unit (toward the player: to the right).
class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectLayout> content;
  Ref<RectLayout> viewport;
  float wheelStep = 1.0f;
  std::string wheelAxis = "Mouse ScrollWheel";

  void Update() override;

  Rect ViewportRect() const;
  // 0 shows the content's left end, 1 its right end; 0 when the content fits the viewport.
  float horizontalNormalizedPosition() const;
  // Clamped to 0..1; moves the content's anchored position.
  void setHorizontalNormalizedPosition(float position);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool Drags() const override { return true; }

 private:
  void PlaceContentLeftAt(float screenX);

  float dragStartX_ = 0.0f;  // content's anchored x when the drag began
};

}  // namespace hc
