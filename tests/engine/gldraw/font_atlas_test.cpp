/*
 * Checks the two stages that turn text into drawable glyphs: decoding UTF-8 into code points, and
 * measuring and laying them out with an atlas baked from a font file. The atlas tests use the real
 * fonts, so they compare sizes and positions within tolerances and not exact pixels.
 */
#include "engine/gldraw/font_atlas.h"

#include <gtest/gtest.h>

#include "engine/gldraw/utf8.h"
#include "engine/platform/file_io.h"

namespace hc {
namespace {

// A broken sequence becomes one U+FFFD and decoding goes on after it. In the last case C3
// announces a two-byte character, but "(" cannot continue it, so "(" is kept as a character of its
// own.
TEST(Utf8Test, DecodesCodePointsAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::u32string points;
  } cases[] = {
      {"Go!", U"Go!"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac 5", U"\u20ac 5"},
      {"\xf0\x9f\x9a\x97", U"\U0001F697"},
      {"a\xffz", U"a\uFFFDz"},
      {"cut\xc3", U"cut\uFFFD"},
      {"\xc3(", U"\uFFFD("},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.text;
}

class FontAtlasTest : public ::testing::Test {
 protected:
  static FontAtlas Baked(FontStyle style, float size) {
    auto ttf = ReadBinaryFile(FontFilePath(style));
    EXPECT_TRUE(ttf) << ttf.Error();
    auto atlas = FontAtlas::Bake(ttf.Value(), size);
    EXPECT_TRUE(atlas) << atlas.Error();
    return std::move(atlas.Value());
  }
};

TEST_F(FontAtlasTest, MeasuresLinesOfTheRealFont) {
  FontAtlas atlas = Baked(FontStyle::Regular, 24);
  TextMetrics one = atlas.Measure(U"Score");
  TextMetrics two = atlas.Measure(U"ScoreScore");
  EXPECT_GT(one.width, 24);
  // Holds because the width is a sum of advances, with no adjustment where the two words meet.
  EXPECT_FLOAT_EQ(two.width, 2 * one.width);
  EXPECT_NEAR(one.ascent + one.descent, 24, 0.5f);
  EXPECT_GE(one.lineHeight, one.ascent + one.descent);
  EXPECT_FLOAT_EQ(atlas.Measure(U"\u4e16").width, atlas.Measure(U"?").width)
      << "characters outside the atlas are drawn as '?'";
  FontAtlas bold = Baked(FontStyle::Bold, 24);
  EXPECT_GT(bold.Measure(U"Score").width, one.width);
}

TEST_F(FontAtlasTest, LaysOutGlyphsOnTheBaselineInScreenPixels) {
  FontAtlas atlas = Baked(FontStyle::Regular, 32);
  std::vector<FontAtlas::Quad> quads;
  float advance = atlas.Layout(U"Ag y", {100, 50}, &quads);
  EXPECT_FLOAT_EQ(advance, atlas.Measure(U"Ag y").width);
  ASSERT_EQ(quads.size(), 3u) << "the space has no glyph";
  const auto& a = quads[0];
  EXPECT_NEAR(a.min.y, 50, 1.5f) << "'A' sits on the baseline";
  EXPECT_GT(a.max.y, 70) << "and rises above it (y up)";
  EXPECT_LT(quads[1].min.y, 45) << "'g' hangs below it";
  // The pen starts at x = 100; the glyph's box may begin up to one pixel before it.
  EXPECT_GE(a.min.x, 99);
  EXPECT_LT(quads[1].min.x, quads[2].min.x);
  // The atlas image holds the glyph's coverage where its uvs point.
  const TextureImage& img = atlas.image();
  // Scales the uv box of 'A' back to pixels and counts those whose alpha, the last of four bytes,
  // is above 128. A box pointing at an empty part of the image would count none.
  int covered = 0;
  for (int y = static_cast<int>(a.uvMin.y * img.height);
       y < static_cast<int>(a.uvMax.y * img.height); ++y)
    for (int x = static_cast<int>(a.uvMin.x * img.width);
         x < static_cast<int>(a.uvMax.x * img.width); ++x)
      covered += img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] > 128;
  EXPECT_GT(covered, 20);
}

TEST_F(FontAtlasTest, SomethingThatIsNotAFontIsRefused) {
  auto atlas = FontAtlas::Bake({1, 2, 3, 4}, 20);
  ASSERT_FALSE(atlas);
  EXPECT_EQ(atlas.Error(), "not a TrueType font");
}

}  // namespace
}  // namespace hc
