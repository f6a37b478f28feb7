#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace hc {

// A part of an image to draw: where on the screen, and which part of the sprite (uv (0, 0) is
// the sprite's bottom-left corner).
struct ImagePiece {
  Rect rect;
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
};

// The pieces that show `amount` (0..1) of an image drawn over `rect`: a horizontal fill keeps
// the left part, a vertical fill the bottom part, a radial fill the sector swept clockwise from
// straight up around the centre. Painters draw rectangles only, so a radial fill comes as
// horizontal strips `stripHeight` pixels high. Nothing for an empty fill or rectangle.
std::vector<ImagePiece> FillPieces(const Rect& rect, FillMethod method, float amount,
                                   float stripHeight = 1.0f);

// The largest rectangle of the proportions `aspect` (width over height) centred in `rect`.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace hc
