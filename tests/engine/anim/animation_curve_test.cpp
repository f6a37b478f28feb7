/*
 * Checks how a keyed curve is evaluated, how keys are added, and how the curve is read from and
 * written to JSON. A key is time, value, incoming tangent, outgoing tangent, and the curve between
 * two keys is a cubic Hermite. Expected values are worked out by hand from that formula. The codec
 * tests evaluate the curves they read, so they also rely on the evaluation being right.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animation_curve_codec.h"

namespace hc {
namespace {

// As a tangent it turns the stretch between two keys into a step that holds the earlier value.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Rises from 0 to 1 over two seconds, leaving the first key with slope 1 and arriving flat.
AnimationCurve Rise() { return AnimationCurve({{0, 0, 0, 1}, {2, 1, 0, 0}}); }

struct Sample {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, EvaluatesLikeTheKeysSay) {
  // In the four-second row the slope of 1 is multiplied by the interval: 0.125 * 4 * 1 + 0.5 * 1 =
  // 1.0, against 0.75 over two seconds.
  const Sample samples[] = {
      // Hermite by hand: s = 0.5 gives h10 = 0.125 and h01 = 0.5, so 0.125 * 2 * 1 + 0.5 * 1.
      {"between keys, midway", Rise(), 1.0f, 0.75f},
      // s = 0.25: h10 = 0.140625, h01 = 0.15625; 0.140625 * 2 + 0.15625.
      {"between keys, a quarter in", Rise(), 0.5f, 0.4375f},
      {"at the first key", Rise(), 0.0f, 0.0f},
      {"at the last key", Rise(), 2.0f, 1.0f},
      {"before the keys holds the first value", Rise(), -5.0f, 0.0f},
      {"after the keys holds the last value", Rise(), 9.0f, 1.0f},
      {"flat tangents ease: h01(0.25)", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat tangents are symmetric", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"linear stays on the line", AnimationCurve::Linear(1, 2, 3, 6), 2.5f, 5.0f},
      {"constant", AnimationCurve::Constant(0, 4, 7), 3.0f, 7.0f},
      {"the interval scales the tangents", AnimationCurve({{0, 0, 0, 1}, {4, 1, 0, 0}}), 2.0f,
       1.0f},
      {"keys are sorted by time", AnimationCurve({{2, 1, 0, 0}, {0, 0, 0, 1}}), 1.0f, 0.75f},
      {"an infinite tangent steps", AnimationCurve({{0, 3, 0, kInf}, {1, 8, 0, 0}}), 0.99f, 3.0f},
      {"a single key is constant", AnimationCurve({{5, 4, 1, 1}}), 0.0f, 4.0f},
      {"no keys read 0", AnimationCurve(), 1.0f, 0.0f},
  };
  for (const Sample& s : samples)
    EXPECT_NEAR(s.curve.Evaluate(s.time), s.expected, 1e-6f) << s.what;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
  AnimationCurve c;
  // AddKey returns the index the new key ends up at. The key at 0 goes in front of the one at 1,
  // so both calls return 0. A taken time returns -1 and leaves the old value of 10 in place.
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 5), 0);
  EXPECT_EQ(c.AddKey(Keyframe{2, 20, 0, 0}), 2);
  EXPECT_EQ(c.AddKey(1, 99), -1);
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c.lastKeyTime(), 2.0f);
  EXPECT_EQ(c.keys()[1].value, 10.0f);
  EXPECT_EQ(AnimationCurve().lastKeyTime(), 0.0f);
}

TEST(AnimationCurveCodec, ReadsKeysOfTwoOrFourNumbersAndWritesThemBack) {
  FieldContext ctx;
  AnimationCurve c;
  // The keys are given out of order, and [2, 1] has no tangents, which then read as 0. JSON has no
  // infinite number, so the tangent is the text "Infinity".
  FieldCodec<AnimationCurve>::Read(
      nlohmann::json::parse(R"({"keys": [[2, 1], [0, 0, 0, 1], [3, 1, "Infinity", 0]]})"), c, ctx);
  ASSERT_EQ(c.length(), 3);
  EXPECT_NEAR(c.Evaluate(1), 0.75f, 1e-6f);
  EXPECT_TRUE(std::isinf(c.keys()[2].inTangent));

  nlohmann::json written = FieldCodec<AnimationCurve>::Write(c);
  // nlohmann compares integers and floats by value, so a written 0.0 equals the 0 here.
  EXPECT_EQ(written, nlohmann::json::parse(
                         R"({"keys": [[0, 0, 0, 1], [2, 1, 0, 0], [3, 1, "Infinity", 0]]})"));
  AnimationCurve again;
  FieldCodec<AnimationCurve>::Read(written, again, ctx);
  EXPECT_EQ(again.keys().size(), c.keys().size());
  EXPECT_EQ(again.Evaluate(2.5f), c.Evaluate(2.5f));
}

TEST(AnimationCurveCodec, RejectsWhatIsNotACurveAndSaysWhere) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([[0, 1]])", "expected a curve"},
      {R"({"keys": 3})", "expected a curve"},
      {R"({"keys": [], "wrap": 1})", "unknown curve entry \"wrap\""},
      {R"({"keys": [[0, 1], [1]]})", ".keys[1]: expected a key"},
      {R"({"keys": [[0, "a"]]})", ".keys[0]: expected a key"},
      {R"({"keys": [[0, 1, "steep", 0]]})", ".keys[0]: expected a tangent"},
  };
  for (const auto& [json, message] : cases) {
    // Starts from a constant 5, so a read that changed the curve before failing would show in the
    // last check.
    AnimationCurve c = AnimationCurve::Constant(0, 1, 5);
    FieldContext ctx;
    try {
      FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(json), c, ctx);
      ADD_FAILURE() << json << " was accepted";
    } catch (const FieldError& e) {
      // The message only has to contain the expected part, so text around it may differ.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << ": " << e.what();
    }
    EXPECT_EQ(c.Evaluate(0.5f), 5.0f) << "a failed read keeps the curve: " << json;
  }
}

}  // namespace
}  // namespace hc
