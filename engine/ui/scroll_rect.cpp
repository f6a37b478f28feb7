/*
 * Scrolls by changing the content's anchoredPosition.x, the only stored scroll state; the
 * normalized position is derived from the viewport and content rectangles. Wheel and drag both
 * keep the content within its hidden width.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_layout.h"

namespace hc {

namespace {
// How far the content reaches beyond the viewport, in screen pixels (0 when it fits).
float HiddenWidth(const Rect& view, const Rect& area) {
  return std::max(0.0f, area.width() - view.width());
}
}  // namespace

Rect ScrollRect::ViewportRect() const {
  return viewport ? viewport->ScreenRect() : ScreenRectOf(*gameObject());
}

float ScrollRect::horizontalNormalizedPosition() const {
  if (!content) return 0.0f;
  Rect view = ViewportRect();
  Rect area = content->ScreenRect();
  float hidden = HiddenWidth(view, area);
  // Content that fits has no range; returning here also avoids dividing by zero.
  if (hidden <= 0.0f) return 0.0f;
  return mathf::Clamp01((view.min.x - area.min.x) / hidden);
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
  if (!content) return;
  Rect view = ViewportRect();
  float hidden = HiddenWidth(view, content->ScreenRect());
  // With the viewport's left edge at 100 and 200 pixels hidden, position 0.5 puts the content's
  // left edge at 0.
  PlaceContentLeftAt(view.min.x - mathf::Clamp01(position) * hidden);
}

void ScrollRect::Update() {
  if (!content || wheelAxis.empty()) return;
  const float wheel = Input::GetAxis(wheelAxis);
  if (wheel == 0.0f || !ViewportRect().Contains(Input::mousePosition())) return;
  setHorizontalNormalizedPosition(horizontalNormalizedPosition() - wheel * wheelStep);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  if (content) dragStartX_ = content->anchoredPosition.x;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!content) return;
  float scale = ScaleFactorOf(*content->gameObject());
  // Counted from where the drag began, so clamping in one frame leaves no error in the next.
  content->anchoredPosition.x = dragStartX_ + (event.position.x - event.pressPosition.x) / scale;
  // Keep the content inside its range: re-place it at its clamped position.
  Rect view = ViewportRect();
  Rect area = content->ScreenRect();
  float hidden = HiddenWidth(view, area);
  // When nothing is hidden both limits meet, which pins the content to the viewport's left edge.
  float left = std::clamp(area.min.x, view.min.x - hidden, view.min.x);
  if (left != area.min.x) PlaceContentLeftAt(left);
}

void ScrollRect::PlaceContentLeftAt(float screenX) {
  float scale = ScaleFactorOf(*content->gameObject());
  // Shifting by the remaining distance works for any anchors and pivot. Callers make sure content
  // is set.
  content->anchoredPosition.x += (screenX - content->ScreenRect().min.x) / scale;
}

}  // namespace hc
