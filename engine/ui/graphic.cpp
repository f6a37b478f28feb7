/*
 * Takes a graphic's rectangle from the layout of its object.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_layout.h"

namespace hc {

Rect Graphic::ScreenRect() const { return ScreenRectOf(*gameObject()); }

}  // namespace hc
