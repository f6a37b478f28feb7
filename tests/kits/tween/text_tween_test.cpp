/*
 * Checks what a text tween writes on each frame, for plain, rich and scrambled text. The tests
 * hand a target text to Run, which plays the whole tween and returns its writes in order, so an
 * index into them is also a point in time: write i comes at (i + 1) / 60 seconds. Every test ends
 * by checking that the last write is the exact target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "kits/tween/tweens.h"
#include "tests/kits/tween/tween_fixture.h"

namespace hc::tween {
namespace {

class TextTween : public TweenTest {
 protected:
  // Runs a 3-second text tween to its end at 60 frames per second, keeping every write.
  std::vector<std::string> Run(const std::string& to, TextOptions options) {
    std::vector<std::string> writes;
    int completions = 0;
    Text(
        label, to, 3.0f, [&](const std::string& s) { writes.push_back(s); }, options)
        .setOnComplete([&] { ++completions; });
    // 200 frames go 20 past the 3-second end, so 180 writes mean one per frame and none after
    // completion.
    Frames(200, 1 / 60.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(writes.size(), 180u);
    return writes;
  }

  GameObject* label = GameObject::Create("Instruction");
};

TEST_F(TextTween, PlainTextGrowsOneCharacterAtATimeAndEndsExactlyOnTheText) {
  const std::string to = "Defeat all enemies";
  auto writes = Run(to, {});
  std::size_t longest = 0;
  for (const auto& w : writes) {
    EXPECT_EQ(to.compare(0, w.size(), w), 0) << w;
    // A length may repeat, as 18 characters spread over 180 frames, but it may not jump by two.
    EXPECT_LE(w.size(), longest + 1);
    longest = std::max(longest, w.size());
  }
  EXPECT_EQ(writes[89], to.substr(0, to.size() / 2));  // half the time, half the text
  EXPECT_EQ(writes.back(), to);
}

TEST_F(TextTween, RichTextNeverShowsHalfATagAndTypesOnlyTheVisibleCharacters) {
  const std::string to = "Reach the <color=#ff0>yellow</color> <b>marker</b>";
  auto writes = Run(to, {.richText = true});
  std::set<std::size_t> lengths;
  for (const auto& w : writes) {
    ASSERT_EQ(to.compare(0, w.size(), w), 0) << w;
    // Every write is a prefix of the target, so equal counts of both brackets mean that no tag is
    // cut open.
    EXPECT_EQ(std::count(w.begin(), w.end(), '<'), std::count(w.begin(), w.end(), '>')) << w;
    lengths.insert(w.size());
  }
  // 23 visible characters: 23 steps of growth plus the empty start, tags arriving with them.
  EXPECT_EQ(lengths.size(), 24u);
  EXPECT_EQ(writes.back(), to);
}

TEST_F(TextTween, ScrambledNumberRollsDifferentDigitsMidwayThenSettlesExactly) {
  // A fixed seed keeps the rolled digits, and so the count of distinct values below, the same on
  // every run.
  Random::InitState(7);
  auto writes = Run("500", {.richText = true, .scramble = true});
  std::set<std::string> midway;
  for (const auto& w : writes) {
    ASSERT_EQ(w.size(), 3u);
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(c); })) << w;
  }
  for (int i = 0; i < 55; ++i) midway.insert(writes[i]);  // before the first digit settles
  EXPECT_GT(midway.size(), 20u);
  // Three characters over 3 seconds settle one per second. The range stays just inside the second
  // second, clear of rounding at its edges.
  for (int i = 61; i < 119; ++i) EXPECT_EQ(writes[i][0], '5') << writes[i];
  EXPECT_EQ(writes.back(), "500");
}

TEST_F(TextTween, ScrambleKeepsTagsAndSeparatorsWhole) {
  const std::string to = "<color=#ff0>1,250</color>";
  auto writes = Run(to, {.richText = true, .scramble = true});
  for (const auto& w : writes) {
    ASSERT_EQ(w.size(), to.size());
    // The opening tag fills indexes 0 to 11, the digits and comma 12 to 16, and the closing tag
    // starts at 17.
    EXPECT_EQ(w.substr(0, 12), "<color=#ff0>");
    EXPECT_EQ(w[13], ',');
    EXPECT_EQ(w.substr(17), "</color>");
  }
  EXPECT_EQ(writes.back(), to);
}

}  // namespace
}  // namespace hc::tween
