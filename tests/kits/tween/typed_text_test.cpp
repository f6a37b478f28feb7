/*
 * Checks how a text is split into visible characters, with tags kept whole, and what is shown once
 * a given number of them is reached. One test covers growing prefixes, the other digits that roll
 * until they settle.
 */
#include "kits/tween/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hc::tween {
namespace {

TEST(TypedText, CountsCharactersWithoutTagsAndNeverCutsOne) {
  struct Case {
    const char* what;
    std::string text;
    bool rich;
    std::vector<std::string> prefixes;  // Prefix(0), Prefix(1), ...
  };
  // A prefix reaches up to the next visible character, so it includes any tags in between: in the
  // second case Prefix(0) holds the opening tag and Prefix(2) the closing one.
  const Case cases[] = {
      {"plain", "abc", false, {"", "a", "ab", "abc"}},
      {"tags are whole and come with the character after them",
       "<b>Hi</b>!",
       true,
       {"<b>", "<b>H", "<b>Hi</b>", "<b>Hi</b>!"}},
      {"colour tag with a value",
       "<color=#ff0>5</color>",
       true,
       {"<color=#ff0>", "<color=#ff0>5</color>"}},
      {"tags are text without rich text", "<b>", false, {"", "<", "<b", "<b>"}},
      {"a lone '<' is a character", "a < b", true, {"", "a", "a ", "a <", "a < ", "a < b"}},
      {"UTF-8 sequences stay whole",
       "\xC3\xA9t\xE2\x82\xAC",
       false,
       {"", "\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xE2\x82\xAC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypedText typed(c.text, c.rich);
    // Must stop the test on a mismatch, because the loop below indexes the expected prefixes by
    // this count.
    ASSERT_EQ(typed.visibleCount() + 1, static_cast<int>(c.prefixes.size()));
    for (int k = 0; k <= typed.visibleCount(); ++k) EXPECT_EQ(typed.Prefix(k), c.prefixes[k]) << k;
    // Counts outside the range are clamped to the full text or the empty start.
    EXPECT_EQ(typed.Prefix(99), c.text);
    EXPECT_EQ(typed.Prefix(-1), c.prefixes.front());
  }
}

TEST(TypedText, ScrambleRollsOnlyTheUnsettledDigits) {
  TypedText typed("<size=2>12,3a4</size>", true);
  ASSERT_EQ(typed.visibleCount(), 6);
  auto x = [] { return 'x'; };
  EXPECT_EQ(typed.Scrambled(0, x), "<size=2>xx,xax</size>");
  EXPECT_EQ(typed.Scrambled(1, x), "<size=2>1x,xax</size>");
  // The comma and the letter count as characters but never roll, so with four settled only the
  // final digit is replaced.
  EXPECT_EQ(typed.Scrambled(4, x), "<size=2>12,3ax</size>");
  EXPECT_EQ(typed.Scrambled(6, x), typed.text());
}

}  // namespace
}  // namespace hc::tween
