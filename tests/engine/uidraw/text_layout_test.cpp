#include "engine/uidraw/text_layout.h"

#include <gtest/gtest.h>

#include "tests/engine/uidraw/recording_painter.h"

namespace hc {
namespace {

using testing::RecordingPainter;

// Sizes of 10 em are drawn at 11.64 px: characters advance 5.82 px, ascent 9.312, line 13.968.
constexpr float kEm = 10.0f;
constexpr float kPx = kEm * kPixelSizePerEm;
constexpr float kAdvance = 0.5f * kPx;

std::vector<StyledRun> Plain(const std::string& text) {
  return {StyledRun{text, {1, 1, 1, 1}, FontStyle::Regular, kEm}};
}

class TextLayoutTest : public ::testing::Test {
 protected:
  std::vector<PlacedRun> Lay(const std::string& text, Rect rect,
                             TextAlignment a = TextAlignment::UpperLeft, float scale = 1) {
    return LayoutText(Plain(text), rect, a, scale, painter);
  }
  RecordingPainter painter;
};

TEST_F(TextLayoutTest, WordsWrapAtTheRightEdgeAndLinesBreakAtNewlines) {
  // Ten characters fit in 60 px.
  auto runs = Lay("one two three\n\nfour", {{0, 0}, {10.5f * kAdvance, 100}});
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "one");
  EXPECT_EQ(runs[1].text, "two");
  EXPECT_EQ(runs[2].text, "three");
  EXPECT_EQ(runs[3].text, "four");
  EXPECT_FLOAT_EQ(runs[1].baseline.x, 4 * kAdvance) << "one space after \"one\"";
  EXPECT_FLOAT_EQ(runs[0].baseline.y, runs[1].baseline.y);
  const float line = 1.2f * kPx;
  EXPECT_FLOAT_EQ(runs[0].baseline.y, 100 - 0.8f * kPx);
  EXPECT_FLOAT_EQ(runs[2].baseline.y, runs[0].baseline.y - line) << "wrapped";
  EXPECT_FLOAT_EQ(runs[3].baseline.y, runs[0].baseline.y - 3 * line) << "after an empty line";
  EXPECT_FLOAT_EQ(runs[2].baseline.x, 0);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectangleTakesALineOfItsOwn) {
  auto runs = Lay("a enormously b", {{0, 0}, {4 * kAdvance, 100}});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_LT(runs[1].baseline.y, runs[0].baseline.y);
  EXPECT_EQ(runs[1].baseline.x, 0);
  EXPECT_LT(runs[2].baseline.y, runs[1].baseline.y);
}

TEST_F(TextLayoutTest, TheBlockIsAlignedInTheRectangle) {
  const Rect rect{{100, 100}, {300, 200}};
  const float width = 4 * kAdvance;  // "word"
  const float height = kPx;          // one line: ascender to descender
  struct Case {
    TextAlignment a;
    float left, top;
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 100, 200},
      {TextAlignment::UpperCenter, 200 - width / 2, 200},
      {TextAlignment::MiddleRight, 300 - width, 150 + height / 2},
      {TextAlignment::MiddleCenter, 200 - width / 2, 150 + height / 2},
      {TextAlignment::LowerLeft, 100, 100 + height},
      {TextAlignment::LowerRight, 300 - width, 100 + height},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.a));
    auto runs = Lay("word", rect, c.a);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].baseline.x, c.left, 1e-3f);
    EXPECT_NEAR(runs[0].baseline.y, c.top - 0.8f * kPx, 1e-3f);
  }
}

TEST_F(TextLayoutTest, EachLineIsCentredOnItsOwnAndSizesFollowTheScale) {
  auto runs = Lay("ab\nabcd", {{0, 0}, {200, 100}}, TextAlignment::MiddleCenter, 2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].pixelSize, 2 * kPx);
  EXPECT_FLOAT_EQ(runs[0].baseline.x, 100 - 2 * (2 * kAdvance) / 2);
  EXPECT_FLOAT_EQ(runs[1].baseline.x, 100 - 2 * (4 * kAdvance) / 2);
}

// The player's text size is taken as far as the rectangle holds it, never below the label's own.
TEST_F(TextLayoutTest, ALargerTextSizeIsTakenAsFarAsTheRectangleHoldsIt) {
  const std::vector<StyledRun> word = Plain("Resume");  // 6 advances wide at 1x
  const float oneLine = 9.312f + 2.328f;                 // ascent + descent at 1x
  EXPECT_FLOAT_EQ(FittingTextFactor(word, {{0, 0}, {200, 100}}, 1, 1.5f, painter), 1.5f);
  const float factor = FittingTextFactor(word, {{0, 0}, {6 * kAdvance * 1.26f, 100}}, 1, 1.5f, painter);
  EXPECT_NEAR(factor, 1.25f, 0.01f);
  EXPECT_FLOAT_EQ(FittingTextFactor(word, {{0, 0}, {200, oneLine}}, 1, 1.5f, painter), 1.0f);
  EXPECT_FLOAT_EQ(FittingTextFactor(word, {{0, 0}, {10, 10}}, 1, 1.5f, painter), 1.0f);
}

TEST_F(TextLayoutTest, StyledRunsInOneWordStayTogether) {
  std::vector<StyledRun> runs = {{"Bo", {1, 0, 0, 1}, FontStyle::Bold, kEm},
                                 {"ld next", {1, 1, 1, 1}, FontStyle::Regular, kEm}};
  // "Bo" + "ld" is wider than 3 regular characters: it must not be split.
  auto placed =
      LayoutText(runs, {{0, 0}, {5 * kAdvance, 100}}, TextAlignment::UpperLeft, 1, painter);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].style, FontStyle::Bold);
  EXPECT_FLOAT_EQ(placed[1].baseline.x, 2 * 0.6f * kPx);
  EXPECT_FLOAT_EQ(placed[1].baseline.y, placed[0].baseline.y);
  EXPECT_LT(placed[2].baseline.y, placed[0].baseline.y) << "\"next\" wraps";
}

}  // namespace
}  // namespace hc
