/*
 * Flattens the enabled canvas trees into one list of graphics, each with its screen rectangle and
 * clip, and answers hit tests from the same list. Because RaycastAt reads it backwards, what is
 * painted last is hit first. The list is rebuilt on each call.
 */
#include "engine/ui/canvas_graphics.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_layout.h"

namespace hc {

namespace {
struct Walk {
  Canvas* canvas;
  float scale;
  std::vector<DrawnGraphic>& out;

  void Visit(const GameObject& go, const Rect& rect, Rect clip) {
    if (auto* nested = go.GetComponent<Canvas>(); nested && nested != canvas && !nested->enabled())
      return;
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (g->isActiveAndEnabled()) out.push_back({g, canvas, rect, clip});
    }
    // The object's own graphics are recorded before the clip narrows, so the viewport cuts only
    // what lies below. The clip is passed by value, which leaves siblings unaffected.
    if (auto* scroll = go.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
      clip = clip.Intersect(scroll->ViewportRect());
    }
    for (const Transform* child : go.transform()->children()) {
      const GameObject& c = *child->gameObject();
      if (!c.activeInHierarchy() || c.destroyed()) continue;
      Visit(c, PlaceInParent(c, rect, scale), clip);
    }
  }
};
}  // namespace

std::vector<DrawnGraphic> GraphicsInDrawOrder() {
  std::vector<DrawnGraphic> out;
  Rect screen = Canvas::ScreenPixels();
  for (Canvas* canvas : Canvas::EnabledRootsInDrawOrder()) {
    Walk{canvas, canvas->ScaleFactor(), out}.Visit(*canvas->gameObject(), screen, screen);
  }
  return out;
}

Graphic* RaycastAt(Vec2 pixel) {
  std::vector<DrawnGraphic> graphics = GraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    // A fully clipped graphic has an empty visible rectangle, which contains no pixel.
    if (it->graphic->raycastTarget && it->VisibleRect().Contains(pixel)) return it->graphic;
  }
  return nullptr;
}

}  // namespace hc
