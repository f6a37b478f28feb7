/*
 * Checks how sequences, coroutines owned by a component, advance while the engine runs frames:
 * waits in game and real time, next-frame and end-of-frame points, nesting, and the ways they end.
 * The Steps sequences append to a log as they get past their waits, and the fixture feeds the
 * engine frames of a known length, so the log shows how far a sequence got in a given time. Two
 * further tests count fixed steps under a tiny time scale and after one very long frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace hc {
namespace {

class Steps : public Component {
 public:
  std::vector<std::string> log;

  Sequence GameTimeWait(double seconds) {
    log.push_back("begin");
    co_await Wait(seconds);
    log.push_back("after wait");
  }
  Sequence RealTimeWait(double seconds) {
    co_await WaitRealtime(seconds);
    log.push_back("after realtime");
  }
  Sequence Frames() {
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
  Sequence Inner() {
    co_await NextFrame();
    log.push_back("inner");
  }
  Sequence Outer() {
    // Suspends this sequence until the inner one finishes, then carries on in the same frame: one
    // frame yields both "inner" and "outer".
    co_await Inner();
    log.push_back("outer");
  }
  Sequence Forever() {
    // The loop has no exit, so when the ticks stop, something outside the sequence ended it.
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
};

class Sequences : public ::testing::Test {
 protected:
  Engine engine;
  Steps* steps = GameObject::Create("s")->AddComponent<Steps>();
  void Frames(int n, float dt = 1 / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST_F(Sequences, RunsAtOnceUpToItsFirstWait) {
  steps->StartSequence(steps->GameTimeWait(0.5));
  EXPECT_EQ(steps->log, std::vector<std::string>{"begin"});
  // 29 frames are about 0.483 s and 31 are about 0.517 s, so the 0.5 s wait ends between the two
  // checks with a frame to spare on either side.
  Frames(29);
  EXPECT_EQ(steps->log.size(), 1u);
  Frames(2);
  EXPECT_EQ(steps->log.back(), "after wait");
}

TEST_F(Sequences, NextFrameAndEndOfFrame) {
  steps->StartSequence(steps->Frames());
  Frames(1);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"frame 1", "end of frame 1"}));
}

TEST_F(Sequences, NestedSequenceResumesItsCaller) {
  steps->StartSequence(steps->Outer());
  Frames(1);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Sequences, StopWhenOwnerIsDisabledOrDestroyed) {
  steps->StartSequence(steps->Forever());
  Frames(2);
  EXPECT_EQ(steps->log.size(), 2u);
  steps->setEnabled(false);
  Frames(2);
  steps->setEnabled(true);
  Frames(2);
  EXPECT_EQ(steps->log.size(), 2u);  // disabling ended it; enabling does not restart it
  steps->StartSequence(steps->Forever());
  Frames(1);
  Destroy(steps->gameObject());
  Frames(3);
  EXPECT_EQ(engine.sequences().size(), 0u);
}

TEST_F(Sequences, GameTimeWaitsCrawlAtPauseTimeScaleButRealTimeDoesNot) {
  Time::setTimeScale(0.001f);
  // At this scale 0.01 s of game time takes 10 real seconds, or 600 frames, while the 0.5 s
  // real-time wait needs only about 30.
  steps->StartSequence(steps->GameTimeWait(0.01));
  steps->StartSequence(steps->RealTimeWait(0.5));
  Frames(60);  // one real second = 0.001 s of game time
  EXPECT_EQ(steps->log, (std::vector<std::string>{"begin", "after realtime"}));
  Frames(600);  // 11 real seconds in all: 0.011 s of game time
  EXPECT_EQ(steps->log.back(), "after wait");
}

TEST_F(Sequences, FixedStepAtPauseTimeScaleComesEveryTwentyRealSeconds) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Time::setTimeScale(0.001f);
  // 19 real seconds give 0.019 s of game time, just under one 0.02 s fixed step; two more seconds
  // bring 0.021 s and the first step.
  Frames(60 * 19);
  EXPECT_EQ(c->steps, 0);
  Frames(60 * 2);
  EXPECT_EQ(c->steps, 1);
}

TEST_F(Sequences, AccumulatorIsCappedPerFrame) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  engine.Frame(5.0f);  // a long stall
  // The 5 s frame counts as 0.3333 s of game time, and 0.3333 / 0.02 is about 16.7, so 16 whole
  // steps run. Real time still advances by the full 5 s.
  EXPECT_EQ(c->steps, 16);  // 0.3333 s of fixed steps, not 250
  EXPECT_NEAR(Time::deltaTime(), 0.3333f, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6);
}

TEST_F(Sequences, ExceptionInsideASequenceEndsOnlyThatSequence) {
  struct Thrower : Component {
    Sequence Boom() {
      co_await NextFrame();
      // Thrown after a wait, so it surfaces while the engine resumes the sequence inside a frame
      // and not in StartSequence. The other sequence must still get its tick in all three frames.
      throw std::runtime_error("boom");
    }
  };
  auto* t = GameObject::Create("t")->AddComponent<Thrower>();
  t->StartSequence(t->Boom());
  steps->StartSequence(steps->Forever());
  Frames(3);
  EXPECT_EQ(steps->log.size(), 3u);
}

}  // namespace
}  // namespace hc
