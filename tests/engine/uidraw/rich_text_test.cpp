#include "engine/uidraw/rich_text.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

const Vec4 kWhite{1, 1, 1, 1};

StyledRun Styled(std::string text, Vec4 color = kWhite, FontStyle style = FontStyle::Regular,
                 float size = 20) {
  return {std::move(text), color, style, size};
}

TEST(RichText, TagsStyleTheirStretchAndDoNotShow) {
  struct Case {
    const char* text;
    std::vector<StyledRun> runs;
  };
  const Case cases[] = {
      {"plain", {Styled("plain")}},
      {"a <b>bold</b> word",
       {Styled("a "), Styled("bold", kWhite, FontStyle::Bold), Styled(" word")}},
      {"<color=#ff0000>red</color>", {Styled("red", {1, 0, 0, 1})}},
      {"<color=#0f08>half</color>", {Styled("half", {0, 1, 0, 0x88 / 255.0f})}},
      {"<color=yellow><size=40>big <b>and</b></size> back</color>",
       {Styled("big ", {1, 0.92f, 0.016f, 1}, FontStyle::Regular, 40),
        Styled("and", {1, 0.92f, 0.016f, 1}, FontStyle::Bold, 40),
        Styled(" back", {1, 0.92f, 0.016f, 1})}},
      {"<i>upright</i>", {Styled("upright")}},
      {"<b>runs to the end", {Styled("runs to the end", kWhite, FontStyle::Bold)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text, kWhite, 20), c.runs);
  }
}

TEST(RichText, WhatIsNotAWellFormedTagShowsAsWritten) {
  for (const char* text : {"1 < 2 > 0", "<blink>x</blink>", "<color=#12>x", "<size=-3>x",
                           "a </b> b", "<b>x</color>", "<unclosed"}) {
    SCOPED_TRACE(text);
    std::string shown;
    for (const auto& r : ParseRichText(text, kWhite, 20)) shown += r.text;
    std::string expected = text;
    if (expected == "<b>x</color>") expected = "x</color>";
    EXPECT_EQ(shown, expected);
  }
}

TEST(RichText, WithoutRichTextTheMarkupIsText) {
  EXPECT_EQ(ParseRichText("<b>x</b>", kWhite, 20, false), std::vector{Styled("<b>x</b>")});
  EXPECT_TRUE(ParseRichText("", kWhite, 20).empty());
}

}  // namespace
}  // namespace hc
