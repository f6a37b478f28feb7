/*
 * Checks animation clips from JSON text to played pose, and the weights that blend several
 * motions. Clips are parsed in memory, then asked for poses, root travel and passed events over
 * spans of play time. Many tests share one stride clip whose keys are round numbers, so expected
 * values can be worked out by hand. The blend tests need no clips, since the weights come from the
 * motions' positions alone.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_clip_reader.h"
#include "engine/anim/state_motion.h"

namespace hc {
namespace {

// Reports a parse failure with the reader's message and returns null. EXPECT does not stop the
// test, so callers assert on the pointer before using it.
AnimationClipPtr Parse(const std::string& text) {
  auto clip = ReadAnimationClip(nlohmann::json::parse(text), "Test", "clips/Test.json");
  EXPECT_TRUE(clip) << clip.Error();
  return clip ? clip.Value() : nullptr;
}

// A quarter turn about y over the first half second of a one-second loop, hips travelling 2 m
// forward with a bob, a footstep at 0.25 s and one at the very start.
const char* kStride = R"({
  "length": 1, "loop": true,
  "bones": {"LeftUpperLeg": {"times": [0, 0.5], "rotations": [[0, 0, 0, 1], [0, 0.70710678, 0, 0.70710678]]}},
  "hips": {"times": [0, 0.5, 1], "positions": [[0, 0, 0], [0, -0.1, 1], [0, 0, 2]]},
  "events": [{"time": 0, "function": "Start"}, {"time": 0.25, "function": "FootStep", "argument": "Left"}]
})";

TEST(AnimationClip, ReadsTracksAndEventsWithTheirArguments) {
  AnimationClipPtr clip = Parse(kStride);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length, 1.0f);
  EXPECT_TRUE(clip->loop);
  EXPECT_EQ(clip->bones[static_cast<int>(HumanBodyBones::LeftUpperLeg)].times.size(), 2u);
  EXPECT_TRUE(clip->bones[static_cast<int>(HumanBodyBones::Head)].empty());
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[1].function, "FootStep");
  EXPECT_EQ(std::get<std::string>(clip->events[1].argument), "Left");
  // An event without an argument holds monostate, which tells it apart from one given 0, false or
  // an empty text.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events[0].argument));

  // The kind of JSON value picks the variant's alternative: 5 is read as an int, 0.5 as a float,
  // true as a bool. std::get throws on any other alternative, so these lines check the type as
  // well as the value. "loop" is left out and reads as false.
  AnimationClipPtr numbers = Parse(R"({"length": 2, "events": [
      {"time": 1, "function": "Hurt", "argument": 5}, {"time": 2, "function": "Scale", "argument": 0.5},
      {"time": 2, "function": "Flag", "argument": true}]})");
  ASSERT_TRUE(numbers);
  EXPECT_FALSE(numbers->loop);
  EXPECT_EQ(std::get<int>(numbers->events[0].argument), 5);
  EXPECT_EQ(std::get<float>(numbers->events[1].argument), 0.5f);
  EXPECT_EQ(std::get<bool>(numbers->events[2].argument), true);
}

TEST(AnimationClip, DamagedFilesNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each row pairs a damaged clip with its whole message. Places count from 0, so times[2] is the
  // third key, the second 0.5 in [0, 0.5, 0.5].
  const Case cases[] = {
      {R"({"loop": true})", "clips/Test.json: missing \"length\""},
      {R"({"length": 0})", "clips/Test.json at length: expected a positive number of seconds, got 0"},
      {R"({"length": 1, "speed": 2})", "clips/Test.json: unknown key \"speed\""},
      {R"({"length": 1, "bones": {"Tail": {"times": [0], "rotations": [[0, 0, 0, 1]]}}})",
       "clips/Test.json at bones: unknown bone \"Tail\""},
      {R"({"length": 1, "bones": {"LeftHand": {"times": [0, 0.5, 0.5], "rotations": [[0,0,0,1],[0,0,0,1],[0,0,0,1]]}}})",
       "clips/Test.json at bones.LeftHand.times[2]: times must ascend (0.5 after 0.5)"},
      {R"({"length": 1, "bones": {"LeftHand": {"times": [0, 2], "rotations": [[0,0,0,1],[0,0,0,1]]}}})",
       "clips/Test.json at bones.LeftHand.times[1]: expected a time within 0..1.0, got 2"},
      {R"({"length": 1, "bones": {"LeftHand": {"times": [0, 1], "rotations": [[0,0,0,1]]}}})",
       "clips/Test.json at bones.LeftHand.rotations: 1 keys for 2 times"},
      {R"({"length": 1, "bones": {"LeftHand": {"times": [0], "rotations": [[0,0,0,2]]}}})",
       "clips/Test.json at bones.LeftHand.rotations[0]: expected a unit quaternion, got one of length 2.0"},
      {R"({"length": 1, "bones": {"LeftHand": {"times": [0], "rotations": [[0,0,"a",1]]}}})",
       "clips/Test.json at bones.LeftHand.rotations[0][2]: expected a number, got \"a\""},
      {R"({"length": 1, "hips": {"times": [0], "positions": [[0, 1]]}})",
       "clips/Test.json at hips.positions[0]: expected [x, y, z], got a list"},
      {R"({"length": 1, "events": [{"time": 0.5, "function": "A"}, {"time": 0.2, "function": "B"}]})",
       "clips/Test.json at events[1].time: events must be in time order"},
      {R"({"length": 1, "events": [{"time": 0.5, "function": ""}]})",
       "clips/Test.json at events[0].function: expected an operation name, got \"\""},
      {R"({"length": 1, "events": [{"time": 0.5, "function": "A", "argument": [1]}]})",
       "clips/Test.json at events[0].argument: expected a text, a number or true/false, got a list"},
  };
  for (const Case& c : cases) {
    auto clip = ReadAnimationClip(nlohmann::json::parse(c.json), "Test", "clips/Test.json");
    ASSERT_FALSE(clip) << c.json;
    // The whole text is compared, so rewording a reader message means changing its row here too.
    EXPECT_EQ(clip.Error(), c.error) << c.json;
  }
}

TEST(AnimationClip, SamplesBetweenKeysAndHoldsOutsideThem) {
  AnimationClipPtr clip = Parse(kStride);
  ASSERT_TRUE(clip);
  // Sampling starts from the bind pose; a bone without a track, such as the head below, must still
  // have its identity rotation afterwards.
  BonePose pose = BonePose::Bind();
  int leg = static_cast<int>(HumanBodyBones::LeftUpperLeg);
  clip->Sample(0.25f, pose);
  // 0.25 s is halfway between the keys at 0 and 0.5 s, so the leg has done half of its 90 degree
  // turn.
  EXPECT_LT(QuatAngle(pose.rotations[leg], AngleAxis(45, vec3::up)), 1e-3f);
  // The vertical part of the hips stays on the bone; the travel is root motion.
  EXPECT_NEAR(pose.hipsOffset.y, -0.05f, 1e-6f);
  // The hips track is 0.5 m forward at this time. Leaving that in the pose as well as in the root
  // motion would move the body twice.
  EXPECT_EQ(pose.hipsOffset.z, 0.0f);
  clip->Sample(0.75f, pose);
  // The leg's last key is at 0.5 s, so at 0.75 s it holds the full quarter turn.
  EXPECT_LT(QuatAngle(pose.rotations[leg], AngleAxis(90, vec3::up)), 1e-3f);
  EXPECT_EQ(pose.rotations[static_cast<int>(HumanBodyBones::Head)], QuatIdentity());

  // Play time wraps on a loop and holds the end on a state that plays once.
  EXPECT_FLOAT_EQ(clip->TimeAt(2.25, true), 0.25f);
  // The same play time gives 2.25 - 2 = 0.25 when looping and is clamped to the clip's length of 1
  // when not.
  EXPECT_FLOAT_EQ(clip->TimeAt(2.25, false), 1.0f);
  EXPECT_FLOAT_EQ(clip->TimeAt(-0.5, false), 0.0f);
}

TEST(AnimationClip, RootTravelCountsEveryLoopAndStopsAtTheEndOfAOneShot) {
  AnimationClipPtr clip = Parse(kStride);
  ASSERT_TRUE(clip);
  struct Case {
    double from, to;
    bool loop;
    float z;
  };
  // The hips cover 2 m per loop. From 0.5 to 3.5 is three loops, 6 m; without looping the end is
  // clamped to 1 s, leaving 2 - 1 = 1 m. From 1.2 to 1.4 both ends clamp to 1 s, so nothing is
  // travelled.
  const Case cases[] = {
      {0, 0.5, true, 1},     {0.25, 0.75, true, 1}, {0.75, 1.25, true, 1},
      {0.5, 3.5, true, 6},   {0.5, 3.5, false, 1},  {1.2, 1.4, false, 0},
      {0.5, 0.5, true, 0},
  };
  for (const Case& c : cases) {
    Vec3 travel = clip->RootTravel(c.from, c.to, c.loop);
    EXPECT_NEAR(travel.z, c.z, 1e-5f) << c.from << " to " << c.to << " loop " << c.loop;
    // The bob belongs to the pose, so it must not show up in the travel.
    EXPECT_EQ(travel.y, 0.0f);
  }
}

TEST(AnimationClip, EventsPassOncePerLoopOnEitherSideOfTheirTime) {
  AnimationClipPtr clip = Parse(kStride);
  ASSERT_TRUE(clip);
  struct Case {
    double from, to;
    bool includeFrom, loop;
    std::vector<std::string> fired;
  };
  // A step covers the times after `from` up to and including `to`; includeFrom adds `from` itself.
  // On a loop the events recur each second: 0.9 to 1.3 passes Start at 1.0 and FootStep at 1.25,
  // in that order.
  const Case cases[] = {
      {0, 0.1, true, true, {"Start"}},            // a state's first step includes its start
      {0, 0.1, false, true, {}},                  // later steps start just after
      {0.2, 0.25, false, true, {"FootStep"}},     // the step ending on the time fires it
      {0.25, 0.3, false, true, {}},               // and the next one does not again
      {0.9, 1.3, false, true, {"Start", "FootStep"}},  // over the loop's end
      {0.3, 2.3, false, true, {"Start", "FootStep", "Start", "FootStep"}},  // a long frame
      {0.3, 2.3, false, false, {}},               // a one-shot plays its events once only
      {0.1, 0.3, false, false, {"FootStep"}},
  };
  for (const Case& c : cases) {
    std::vector<const AnimationEvent*> passed;
    clip->EventsPassed(c.from, c.to, c.includeFrom, c.loop, passed);
    std::vector<std::string> names;
    for (const AnimationEvent* e : passed) names.push_back(e->function);
    EXPECT_EQ(names, c.fired) << c.from << " to " << c.to;
  }
  // Tiny steps, as while the game is paused at time scale 0.001, fire each time once.
  int footsteps = 0;
  double t = 0;
  for (int i = 0; i < 100000; ++i) {
    double next = t + 1.0 / 60 * 0.001;
    std::vector<const AnimationEvent*> passed;
    clip->EventsPassed(t, next, false, true, passed);
    for (const AnimationEvent* e : passed) footsteps += e->function == "FootStep";
    // The next step starts at exactly the value this one ended on, so no event time falls into a
    // gap or is covered twice.
    t = next;
  }
  EXPECT_EQ(footsteps, 2);  // 1.67 s of play: the steps at 0.25 s and at 1.25 s
}

// Puts each threshold in the position's x. Names stay empty and clips null, as the weights do not
// need them.
std::vector<BlendMotion> At1D(std::initializer_list<float> thresholds) {
  std::vector<BlendMotion> motions;
  for (float t : thresholds) motions.push_back({"", nullptr, Vec2(t, 0)});
  return motions;
}

TEST(BlendTree, OneDimensionalWeightsFollowTheNeighbouringThresholds) {
  // Thresholds in any order: idle 0, run 1, walk 0.5.
  std::vector<BlendMotion> motions = At1D({0, 1, 0.5f});
  struct Case {
    float value;
    std::vector<float> weights;
  };
  // Weights come back in the order of the motions, not of the thresholds. At 0.875, between walk
  // at 0.5 and run at 1, run gets (0.875 - 0.5) / 0.5 = 0.75 and walk the other 0.25. Values
  // beyond either end give the nearest motion the whole weight.
  const Case cases[] = {
      {-1, {1, 0, 0}}, {0, {1, 0, 0}},       {0.25f, {0.5f, 0, 0.5f}},
      {0.5f, {0, 0, 1}}, {0.875f, {0, 0.75f, 0.25f}}, {3, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<float> w;
    BlendWeights1D(motions, c.value, w);
    ASSERT_EQ(w.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << c.value << " #" << i;
  }
}

TEST(BlendTree, TwoDimensionalWeightsAreWholeOnAPointAndShareBetweenThem) {
  // A locomotion plane: idle in the middle, walk and run ahead, strafes to the sides.
  std::vector<BlendMotion> motions;
  // The order fixes the indices used below: 0 idle, 1 walk, 2 run, 3 and 4 the strafes to negative
  // and positive x.
  for (Vec2 p : {Vec2(0, 0), Vec2(0, 0.5f), Vec2(0, 1), Vec2(-0.5f, 0), Vec2(0.5f, 0)})
    motions.push_back({"", nullptr, p});
  std::vector<float> w;
  BlendWeights2D(motions, Vec2(0, 1), w);
  EXPECT_NEAR(w[2], 1, 1e-6f);
  // Midway between walk at 0.5 and run at 1, so each gets half.
  BlendWeights2D(motions, Vec2(0, 0.75f), w);
  EXPECT_NEAR(w[1], 0.5f, 1e-6f);
  EXPECT_NEAR(w[2], 0.5f, 1e-6f);
  BlendWeights2D(motions, Vec2(0.5f, 0), w);
  EXPECT_NEAR(w[4], 1, 1e-6f);
  // This point lies on no motion and on no line between two neighbours, so the general rules are
  // checked instead of exact shares: no weight is negative and together they make 1.
  BlendWeights2D(motions, Vec2(0.2f, 0.3f), w);
  float sum = 0;
  for (float x : w) {
    EXPECT_GE(x, 0);
    sum += x;
  }
  EXPECT_NEAR(sum, 1, 1e-6f);
  EXPECT_EQ(w[3], 0.0f);  // the opposite strafe plays no part
}

}  // namespace
}  // namespace hc
