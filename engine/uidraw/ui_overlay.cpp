/*
 * Draws each visible interface graphic in draw order, choosing the drawing function by the
 * graphic's runtime type and falling back to a plain one. ClipState sits between the loop and the
 * painter, holding at most one pushed clip. Its destructor runs when Paint ends, so pushes and
 * pops balance.
 */
#include "engine/uidraw/ui_overlay.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_graphics.h"
#include "engine/uidraw/graphic_drawing.h"

namespace hc {

namespace {

// Keeps the painter's clip on the current graphic's, changing it only between graphics whose
// clips differ; the whole screen needs none.
class ClipState {
 public:
  ClipState(Painter2D& painter, const Rect& screen) : painter_(painter), screen_(screen) {}
  ~ClipState() { Set(screen_); }
  ClipState(const ClipState&) = delete;
  ClipState& operator=(const ClipState&) = delete;

  void Set(const Rect& clip) {
    if (clip == current_) return;
    if (current_ != screen_) painter_.PopClip();
    if (clip != screen_) painter_.PushClip(clip.min, clip.max);
    current_ = clip;
  }

 private:
  Painter2D& painter_;
  Rect screen_;
  // Copies screen_, so it must stay declared after it: members are initialised in declaration
  // order.
  Rect current_ = screen_;
};

}  // namespace

void UiOverlay::Paint(Painter2D& painter) {
  ClipState clip(painter, Canvas::ScreenPixels());
  for (const DrawnGraphic& drawn : GraphicsInDrawOrder()) {
    // Skipped before the clip is set, so a hidden graphic causes no clip change.
    if (drawn.VisibleRect().width() <= 0.0f || drawn.VisibleRect().height() <= 0.0f) continue;
    clip.Set(drawn.clip);
    const float scale = drawn.canvas->ScaleFactor();
    if (const auto* text = dynamic_cast<const Text*>(drawn.graphic))
      DrawLabel(painter, *text, drawn.rect, scale);
    else if (const auto* button = dynamic_cast<const Button*>(drawn.graphic))
      DrawButton(painter, *button, drawn.rect, scale);
    else if (const auto* image = dynamic_cast<const Image*>(drawn.graphic))
      DrawImage(painter, *image, drawn.rect);
    else
      DrawPlainGraphic(painter, *drawn.graphic, drawn.rect);
  }
}

}  // namespace hc
