#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gldraw/texture_image.h"
#include "engine/platform/status.h"
#include "engine/render/painter_2d.h"

namespace hc {

// The TrueType file of a style: DejaVu Sans from /usr/share/fonts/truetype/dejavu/.
const char* FontFilePath(FontStyle style);

// The glyphs of U+0020..U+00FF of a TrueType font, rasterised once at one pixel size into a
// texture. Other characters are drawn as '?'.
class FontAtlas {
 public:
  // A placed glyph in screen pixels (y up) and its part of the atlas texture.
  struct Quad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
  };

  static Result<FontAtlas> Bake(const std::vector<std::uint8_t>& ttf, float pixelSize);

  // White with the glyph coverage as alpha; rows from the bottom (uv (0,0) bottom-left).
  const TextureImage& image() const { return image_; }
  float pixelSize() const { return pixelSize_; }

  // Places one line with its baseline starting at `baselineStart`; returns the advance.
  float Layout(std::u32string_view text, Vec2 baselineStart, std::vector<Quad>* quads) const;
  TextMetrics Measure(std::u32string_view text) const;

 private:
  struct Glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the atlas, rows from the top
    float xoff = 0, yoff = 0;            // from the pen, y down
    float advance = 0;
  };
  static constexpr char32_t kFirst = 0x20;
  static constexpr char32_t kLast = 0xFF;
  const Glyph& GlyphOf(char32_t c) const;

  std::vector<Glyph> glyphs_;
  TextureImage image_;
  float pixelSize_ = 0;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
};

}  // namespace hc
