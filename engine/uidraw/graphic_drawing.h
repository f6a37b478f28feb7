#pragma once

#include "engine/render/painter_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace hc {

// How each kind of interface graphic looks, drawn into its screen rectangle. `scale` is its
// canvas's screen pixels per reference pixel.

// The sprite (or a plain rectangle) tinted by the colour, showing the fill amount; kept in
// proportion when the image asks.
void DrawImage(Painter2D& painter, const Image& image, const Rect& rect);

// A button stands on a soft shadow; held down it sinks onto it, darkened by its pressed colour.
// A button that is not interactable is faded towards grey by its disabled colour.
void DrawButton(Painter2D& painter, const Button& button, const Rect& rect, float scale);

// The label's text with its markup, wrapped and aligned in the rectangle. Light text gets a
// faint drop shadow so that it reads over pictures.
void DrawLabel(Painter2D& painter, const Text& text, const Rect& rect, float scale);

// Any other graphic: a rectangle of its display colour.
void DrawPlainGraphic(Painter2D& painter, const Graphic& graphic, const Rect& rect);

}  // namespace hc
