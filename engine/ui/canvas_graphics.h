#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace hc {

class Canvas;
class Graphic;

// A graphic as it stands this frame. Only the part of `rect` inside `clip` shows (scroll lists
// clip what they hold).
struct DrawnGraphic {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // its root canvas
  Rect rect;
  Rect clip;

  Rect VisibleRect() const { return rect.Intersect(clip); }
};

// Every active and enabled graphic of the enabled root canvases, in draw order (bottom first):
// canvases by sort order, then each tree parent before children and siblings in order. Inactive
// objects and everything beneath a disabled canvas are left out. Valid for this frame only.
std::vector<DrawnGraphic> GraphicsInDrawOrder();

// The topmost raycast target whose visible part holds the pixel, or null.
Graphic* RaycastAt(Vec2 pixel);

}  // namespace hc
