#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter_2d.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/uidraw/rich_text.h"

namespace hc {

// The font's reach from its lowest descender to its highest ascender, in em: label sizes are em
// sizes, the painter's pixel sizes span the whole reach.
inline constexpr float kPixelSizePerEm = 1.164f;

// A run placed on the screen, ready for Painter2D::DrawText.
struct PlacedRun {
  std::string text;
  Vec2 baseline{0.0f};
  float pixelSize = 0.0f;
  FontStyle style = FontStyle::Regular;
  Vec4 color{1.0f};
};

// Lays runs out in `rect` as a label does: lines break at '\n' and wrap between words where the
// next word would pass the rectangle's right edge (a word wider than the rectangle gets a line
// of its own and overflows); the block of lines is aligned inside the rectangle, each line
// horizontally on its own. Run sizes are reference pixels, multiplied by `scale`. Text is
// measured with `painter`.
std::vector<PlacedRun> LayoutText(const std::vector<StyledRun>& runs, const Rect& rect,
                                  TextAlignment alignment, float scale, Painter2D& painter);

// The largest factor from `wanted` down to 1 at which the runs fit `rect` (every line within its
// width, the block within its height), in steps of a twentieth; 1 when even that does not fit.
float FittingTextFactor(const std::vector<StyledRun>& runs, const Rect& rect, float scale, float wanted,
                        Painter2D& painter);

}  // namespace hc
