/*
 * Steps tweens with chosen frame times and records what their callbacks do, so each expected value
 * follows from adding up those times. The tests start tweens through Value and DelayedCall,
 * advance the engine with Frames, then check writes, completion counts and handles. Within a step
 * the setter runs first, then the update callback, then the completion, and a cancel or a throw in
 * the setter cuts the step short. The last test builds its own engines to show that tweens do not
 * outlive the engine they were started in.
 */
#include "kits/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "kits/tween/tweens.h"
#include "tests/kits/tween/tween_fixture.h"

namespace hc::tween {
namespace {

using Timing = TweenTest;

TEST_F(Timing, ValueLandsExactlyOnItsEndAndCompletesOnceOnTheLastFrame) {
  GameObject* owner = GameObject::Create("owner");
  std::vector<float> writes;
  int completions = 0;
  int writesAtCompletion = -1;
  Value(owner, 0.1f, 0.7f, 1.0f, [&](float v) { writes.push_back(v); }).setOnComplete([&] {
    ++completions;
    writesAtCompletion = static_cast<int>(writes.size());
  });

  Frames(3, 0.25f);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_NEAR(writes[0], 0.25f, 1e-6);  // 0.1 + 0.6 × 0.25
  EXPECT_NEAR(writes[2], 0.55f, 1e-6);
  Frames(1, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(writesAtCompletion, 4);  // the end is written before the completion runs
  // Compared exactly: the last write must be the end value itself, not a computed one that
  // rounding may leave beside it.
  EXPECT_EQ(writes.back(), 0.7f);
  Frames(5, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(writes.size(), 4u);
  EXPECT_FALSE(IsTweening(owner));
}

TEST_F(Timing, ATweenEndsOnTheFrameThatReachesItsDurationWhateverTheFrameRate) {
  struct Case {
    float frameTime, seconds;
    int frames;
  };
  // Float frame times sum to a little over or a little under the duration.
  const Case cases[] = {{1 / 60.0f, 1.0f, 60}, {0.02f, 1.0f, 50}, {1 / 30.0f, 3.0f, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // The cases share one engine, whose frame count keeps growing, so each case counts from its
    // own start.
    const std::int64_t first = Time::frameCount();
    std::int64_t done = 0;
    Value(nullptr, 0, 1, c.seconds, [](float) {}).setOnComplete([&] {
      done = Time::frameCount() - first;
    });
    // Ten spare frames let a late completion show up as a wrong count; one that never comes leaves
    // done at 0.
    Frames(c.frames + 10, c.frameTime);
    EXPECT_EQ(done, c.frames);
  }
}

// Starts one tween from its first Update, to show what a tween made during a frame does.
class Starter : public Component {
 public:
  void Update() override {
    // Update runs on every frame, so without this flag each frame would start another tween.
    if (started) return;
    started = true;
    Value(nullptr, 0, 1, 1.0f, [this](float v) { writes.push_back(v); });
  }
  bool started = false;
  std::vector<float> writes;
};

TEST_F(Timing, ATweenStartedDuringAFrameCountsFromTheNextOne) {
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  Value(nullptr, 0, 1, 5.0f, [](float) {});  // the runner now updates after the starter
  // The runner still gets its turn in this frame after the tween is made, yet must not step it.
  // The two frame times differ so that the first write gives it away: 0.25 if only the second
  // frame counts, 0.35 if both do.
  Frames(1, 0.1f);
  EXPECT_TRUE(starter->started);
  EXPECT_TRUE(starter->writes.empty());
  Frames(1, 0.25f);
  EXPECT_EQ(starter->writes, std::vector<float>{0.25f});
}

TEST_F(Timing, UnscaledTweenRunsThroughAPauseWhileAGameTimeOneCrawls) {
  Time::setTimeScale(0.001f);
  float game = 0, real = 0;
  bool gameDone = false, realDone = false;
  Value(nullptr, 0, 1, 1.0f, [&](float v) { game = v; }).setOnComplete([&] { gameDone = true; });
  Value(nullptr, 0, 1, 1.0f, [&](float v) { real = v; })
      .setIgnoreTimeScale(true)
      .setOnComplete([&] { realDone = true; });
  Frames(10);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real, 1.0f);
  EXPECT_FALSE(gameDone);
  EXPECT_NEAR(game, 0.001f, 1e-5);  // 1 second of real time is a millisecond of game time
}

TEST_F(Timing, DelayedCallCountsGameTimeUnlessToldToIgnoreTheTimeScale) {
  GameObject* owner = GameObject::Create("owner");
  int gameCalls = 0, realCalls = 0;
  DelayedCall(owner, 2.0f, [&] { ++gameCalls; });
  DelayedCall(owner, 2.0f, [&] { ++realCalls; }).setIgnoreTimeScale(true);
  Frames(5);
  // Both calls have counted 0.5 seconds here. Fifteen more frames bring the real clock to 2.0 but
  // game time only to 0.5015, so just the unscaled call fires. After 30 more slow frames, 15 at
  // full speed carry game time from 0.5045 past 2.
  Time::setTimeScale(0.001f);
  Frames(14);
  EXPECT_EQ(realCalls, 0);
  Frames(1);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  Frames(30);
  EXPECT_EQ(gameCalls, 0);
  Time::setTimeScale(1);
  Frames(15);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(Timing, DelayHoldsTheStartAndCountsOnTheTweensOwnClock) {
  std::vector<float> writes;
  Value(nullptr, 0, 1, 0.5f, [&](float v) { writes.push_back(v); })
      .setDelay(1.0f)
      .setIgnoreTimeScale(true);
  // On game time each frame would count 0.125 seconds, and six frames would not even finish the
  // delay. On real time the delay ends with the fourth frame, and the last three write 0, 0.5 and
  // 1.
  Time::setTimeScale(0.5f);
  Frames(3, 0.25f);
  EXPECT_TRUE(writes.empty());
  Frames(3, 0.25f);  // the delay ends on a frame boundary: that frame writes the start
  EXPECT_EQ(writes, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST_F(Timing, DestroyedTargetEndsItsTweenWithoutAnyCallback) {
  GameObject* owner = GameObject::Create("owner");
  int writes = 0, updates = 0, completions = 0;
  Tween t = Value(owner, 0, 1, 1.0f, [&](float) {
              ++writes;
            }).setOnUpdate([&](float) {
                ++updates;
              }).setOnComplete([&] { ++completions; });
  // Targets a component rather than the scene object, and must end with its owner all the same.
  Tween call = DelayedCall(owner->transform(), 0.5f, [&] { ++completions; });
  Frames(2);
  EXPECT_TRUE(t.running());
  Destroy(owner);
  Frames(1);  // the destroy takes effect at the end of this frame
  // Taken only after the frame of the destroy, because the tween may still step before the object
  // goes.
  const int writesBefore = writes, updatesBefore = updates;
  Frames(20);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.running());
  EXPECT_FALSE(call.running());
  EXPECT_FALSE(IsTweening(t.id()));
  // The runner must let go of ended tweens, not just skip them.
  EXPECT_EQ(TweenRunner::Get().liveCount(), 0u);
}

TEST_F(Timing, CancelStopsOneTweenOrEveryTweenOfATargetWithoutCallbacks) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int aCalls = 0, bCalls = 0;
  Tween byId = DelayedCall(a, 1.0f, [&] { ++aCalls; });
  DelayedCall(a, 1.0f, [&] { ++aCalls; });
  Tween onComponent = DelayedCall(a->transform(), 1.0f, [&] { ++aCalls; });
  Tween onB = DelayedCall(b, 1.0f, [&] { ++bCalls; });
  Frames(2);

  Cancel(byId.id());
  EXPECT_FALSE(IsTweening(byId.id()));
  // Cancelling by id took one of three tweens; the second call on the object and the one on its
  // transform still run.
  EXPECT_TRUE(IsTweening(a));
  EXPECT_TRUE(IsTweening(a->transform()));
  CancelAll(a);  // a scene object's tweens include those on its components
  EXPECT_FALSE(IsTweening(a));
  EXPECT_FALSE(onComponent.running());
  EXPECT_TRUE(IsTweening(b));
  // Runs well past the one-second delay, so a cancelled call that was still pending would have
  // fired.
  Frames(20);
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(bCalls, 1);
  EXPECT_FALSE(onB.running());
}

TEST_F(Timing, CancellingFromInsideACallbackStopsTheRestOfTheStep) {
  int updates = 0, completions = 0;
  // Declared before it is assigned because the setter captures it by reference; the setter first
  // runs inside Frames, when the handle is already filled in.
  Tween t;
  t = Value(nullptr, 0, 1, 0.2f, [&](float v) {
        // The exact comparison works because the last step writes the end value itself. With
        // 0.1-second frames the two steps write 0.5 and 1.
        if (v == 1) t.Cancel();
      }).setOnUpdate([&](float) {
          ++updates;
        }).setOnComplete([&] { ++completions; });
  Frames(5);
  EXPECT_EQ(updates, 1);  // the first step only: the last one was cancelled in its setter
  EXPECT_EQ(completions, 0);
}

TEST_F(Timing, LoopsRestartAndPingPongComesBackToTheStart) {
  std::vector<float> loop, pingPong;
  int loopDone = 0, pingPongDone = 0;
  Value(nullptr, 0, 4, 1.0f, [&](float v) { loop.push_back(v); })
      .setLoopCount(2)
      .setOnComplete([&] { ++loopDone; });
  Value(nullptr, 0, 4, 1.0f, [&](float v) { pingPong.push_back(v); })
      .setLoopPingPong(1)
      .setOnComplete([&] { ++pingPongDone; });
  Frames(12, 0.25f);
  // The frame that ends the first run writes the restart value 0, so 4 appears only at the very
  // end. Ping-pong does write 4 at its turn, and a count of 1 covers the way there and back: eight
  // frames in both cases.
  const std::vector<float> loopExpected = {1, 2, 3, 0, 1, 2, 3, 4};
  const std::vector<float> pingPongExpected = {1, 2, 3, 4, 3, 2, 1, 0};
  EXPECT_EQ(loop, loopExpected);
  EXPECT_EQ(pingPong, pingPongExpected);
  EXPECT_EQ(loopDone, 1);
  EXPECT_EQ(pingPongDone, 1);
}

TEST_F(Timing, EndlessLoopRunsUntilCancelled) {
  int writes = 0, completions = 0;
  // A loop count of 0 means no end: the 100 frames cover 20 runs of half a second.
  Tween t = Value(nullptr, 0, 1, 0.5f, [&](float) { ++writes; }).setLoopCount(0).setOnComplete([&] {
    ++completions;
  });
  Frames(100);
  EXPECT_EQ(writes, 100);
  EXPECT_TRUE(t.running());
  t.Cancel();
  Frames(2);
  EXPECT_EQ(writes, 100);
  EXPECT_EQ(completions, 0);
}

TEST_F(Timing, ACompletionMayStartTheNextTweenAndAThrowingOneDropsOnlyItself) {
  std::vector<int> order;
  DelayedCall(nullptr, 0.2f, [&] {
    order.push_back(1);
    // Started from inside a completion, while the runner is in the middle of its step. It fires
    // about 0.2 seconds after the first call, well within the 12 frames.
    DelayedCall(nullptr, 0.2f, [&] { order.push_back(2); });
  });
  Value(nullptr, 0, 1, 1.0f, [](float v) {
    // The writes 0.1 and 0.2 pass and the third, 0.3, throws. That drops this tween, so its
    // completion never adds 99.
    if (v > 0.25f) throw std::runtime_error("broken setter");
  }).setOnComplete([&] { order.push_back(99); });
  int survivor = 0;
  Value(nullptr, 0, 1, 1.0f, [&](float) { ++survivor; });
  Frames(12);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // One write for each of the ten frames in its second: the throw just ahead of it did not cost it
  // a step.
  EXPECT_EQ(survivor, 10);
}

TEST_F(Timing, TweensSurviveASceneLoad) {
  int calls = 0;
  DelayedCall(nullptr, 1.0f, [&] { ++calls; });
  Scene* old = engine.activeScene();
  // The new scene becomes active before the old one is unloaded. All ten frames then run in the
  // new scene, so a runner that belonged to the old one would never make the call.
  engine.SetActiveScene(engine.CreateScene("Next", 1));
  engine.UnloadScene(*old);
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST(TweenRunnerLifetime, ANewEngineStartsWithNoTweens) {
  int oldWrites = 0;
  {
    // The inner block destroys this engine before the second is built. The loop is endless, so
    // only the end of the engine can stop it.
    Engine first;
    Value(nullptr, 0, 1, 1.0f, [&](float) { ++oldWrites; }).setLoopCount(0);
    first.Frame(0.1f);
  }
  Engine second;
  // Asked before any tween is started here, since starting one brings a runner into being.
  EXPECT_EQ(TweenRunner::Find(), nullptr);
  EXPECT_FALSE(IsTweening(std::uint64_t{1}));
  int writes = 0;
  Value(nullptr, 0, 1, 1.0f, [&](float) { ++writes; });
  EXPECT_EQ(TweenRunner::Get().liveCount(), 1u);
  second.Frame(0.1f);
  EXPECT_EQ(oldWrites, 1);
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace hc::tween
