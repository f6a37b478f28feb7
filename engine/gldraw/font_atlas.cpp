/*
 * Bakes a font's glyphs from kFirst to kLast into one square texture and lays out text with it.
 * Bake produces the image, glyph boxes and line metrics; Layout walks a pen along the baseline
 * through GlyphOf, and Measure is the same walk without output. Glyph boxes keep the top-down
 * pixel rows of stb_truetype while the image is flipped, so Layout has to turn v around.
 */
#include "engine/gldraw/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hc {

const char* FontFilePath(FontStyle style) {
  return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

namespace {
// stb_truetype trusts its input: look at the file's signature before handing it over.
bool LooksLikeTrueType(const std::vector<std::uint8_t>& ttf) {
  if (ttf.size() < 64) return false;
  auto tag = [&](const char* t) { return std::equal(t, t + 4, ttf.begin()); };
  return tag("\0\1\0\0") || tag("true") || tag("OTTO") || tag("ttcf");
}
}  // namespace

Result<FontAtlas> FontAtlas::Bake(const std::vector<std::uint8_t>& ttf, float pixelSize) {
  stbtt_fontinfo info;
  if (!LooksLikeTrueType(ttf) ||
      !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    return Result<FontAtlas>::Failure("not a TrueType font");
  const int count = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_bakedchar> baked(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> coverage;
  int side = 128;
  // Grow the atlas until every glyph fits.
  for (;; side *= 2) {
    if (side > 4096)
      return Result<FontAtlas>::Failure("glyphs of " + std::to_string(pixelSize) +
                                        " pixels do not fit a 4096 x 4096 atlas");
    coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    // Positive only when all glyphs fitted; otherwise the next size is tried, doubling from 128 up
    // to 4096.
    if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelSize, coverage.data(), side, side,
                             static_cast<int>(kFirst), count, baked.data()) > 0)
      break;
  }
  FontAtlas atlas;
  atlas.pixelSize_ = pixelSize;
  for (const stbtt_bakedchar& b : baked)
    atlas.glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  // stb_truetype gives the descent as negative below the baseline; it is stored positive so
  // Measure can add it to the ascent.
  atlas.descent_ = -static_cast<float>(descent) * scale;
  atlas.lineGap_ = static_cast<float>(gap) * scale;

  atlas.image_.width = side;
  atlas.image_.height = side;
  atlas.image_.rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // White everywhere with the coverage as alpha, so multiplying by a colour tints the text and
    // leaves its edges to blending.
    atlas.image_.rgba[i * 4 + 0] = 255;
    atlas.image_.rgba[i * 4 + 1] = 255;
    atlas.image_.rgba[i * 4 + 2] = 255;
    atlas.image_.rgba[i * 4 + 3] = coverage[i];
  }
  FlipRows(atlas.image_.rgba, side, side);
  return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(char32_t c) const {
  // '?' must itself lie in the baked range, as the index is not checked again.
  if (c < kFirst || c > kLast) c = U'?';
  return glyphs_[static_cast<std::size_t>(c - kFirst)];
}

float FontAtlas::Layout(std::u32string_view text, Vec2 baselineStart,
                        std::vector<Quad>* quads) const {
  const auto side = static_cast<float>(image_.width);
  float x = baselineStart.x;
  for (char32_t c : text) {
    const Glyph& g = GlyphOf(c);
    // Glyphs without pixels, such as a space, add no quad but still move the pen.
    if (quads && g.x1 > g.x0) {
      // Whole pixels keep the glyphs sharp.
      float left = std::floor(x + g.xoff + 0.5f);
      // y runs up here but down in yoff: baseline 100 and yoff -12 put the top at 112.
      float top = std::floor(baselineStart.y - g.yoff + 0.5f);
      Quad q;
      q.min = {left, top - static_cast<float>(g.y1 - g.y0)};
      q.max = {left + static_cast<float>(g.x1 - g.x0), top};
      // In an atlas 128 wide, glyph rows 32 to 64 become v 0.5 to 0.75.
      q.uvMin = {static_cast<float>(g.x0) / side, 1 - static_cast<float>(g.y1) / side};
      q.uvMax = {static_cast<float>(g.x1) / side, 1 - static_cast<float>(g.y0) / side};
      quads->push_back(q);
    }
    // The pen keeps its fraction and only the quads are rounded, so rounding errors do not add up
    // along a line.
    x += g.advance;
  }
  return x - baselineStart.x;
}

TextMetrics FontAtlas::Measure(std::u32string_view text) const {
  // Only the width depends on the text: an empty one measures 0 wide but keeps the full line
  // height.
  return {Layout(text, {0, 0}, nullptr), ascent_, descent_, ascent_ + descent_ + lineGap_};
}

}  // namespace hc
