#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter_2d.h"

namespace hc {

// A stretch of label text in one style. Sizes are the label's reference pixels (em size).
struct StyledRun {
  std::string text;
  Vec4 color{1.0f};
  FontStyle style = FontStyle::Regular;
  float size = 14.0f;

  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// Splits a label's text into runs by its markup: <b>, <i>, <color=...> and <size=N>, each closed
// by its own closing tag. Colours are "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name (white,
// black, red, green, blue, yellow, orange, grey, ...). Italics are kept upright: the interface
// font has no oblique face. A tag that is malformed, unknown or closes something not open shows
// as written; tags still open at the end simply run to it. Without rich text the whole text is
// one run, tags and all.
std::vector<StyledRun> ParseRichText(std::string_view text, const Vec4& color, float size,
                                     bool richText = true);

}  // namespace hc
