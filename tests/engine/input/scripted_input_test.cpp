/*
 * Drives a ScriptedInput through an InputSystem at a fixed frame step and checks what game code
 * would read from the InputState afterwards. A request such as a hold, tap, touch or typed text is
 * queued on the script and shows up at the next BeginFrame, so the tests queue first, run frames,
 * then look at the state. Durations turn into whole frames, and a hold ends with one frame in
 * which the key, button or touch reports its release. The last group of requests has no fixed
 * duration and runs until it is released.
 */
#include "engine/input/scripted_input.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace hc {
namespace {

// At this step a duration maps to a frame count: 0.1 s is 6 frames and 0.5 s is 30.
constexpr float kDt = 1.0f / 60.0f;

class ScriptedInputTest : public ::testing::Test {
 protected:
  ScriptedInputTest() : system(state), script(system.AddSource(std::make_unique<ScriptedInput>())) {
    // Viewport points are fractions of this size, so (0.25, 0.75) becomes pixel (200, 450).
    state.SetScreenSize(800, 600);
  }
  void Frame() { system.BeginFrame(kDt); }

  // The declaration order matters: system is built on state, and script refers to a source that
  // system owns, so each must be initialised after the one it needs.
  InputState state;
  InputSystem system;
  ScriptedInput& script;
};

TEST_F(ScriptedInputTest, KeyHoldLastsItsDurationAt60Fps) {
  const struct {
    float seconds;
    // A duration of zero still holds the key down for one frame, which makes it equal to a tap.
    int frames;
  } cases[] = {{0.0f, 1}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {2.5f, 150}};
  for (const auto& c : cases) {
    script.HoldKey(KeyCode::LeftShift, c.seconds);
    EXPECT_TRUE(script.Busy());
    int heldFrames = 0, downFrames = 0, upFrame = 0;
    // The five extra frames let the release pass, so the next case starts with the same key up and
    // the script idle.
    for (int frame = 1; frame <= c.frames + 5; ++frame) {
      Frame();
      heldFrames += state.GetKey(KeyCode::LeftShift);
      downFrames += state.GetKeyDown(KeyCode::LeftShift);
      if (state.GetKeyUp(KeyCode::LeftShift)) upFrame = frame;
      if (frame == 1) {
        EXPECT_TRUE(state.GetKeyDown(KeyCode::LeftShift)) << c.seconds;
      }
      // The script is busy through the last held frame and idle on the release frame: for 0.1 s it
      // is busy on frames 1 to 6, and frame 7 brings the key up.
      EXPECT_EQ(script.Busy(), frame <= c.frames) << c.seconds << " s, frame " << frame;
    }
    EXPECT_EQ(heldFrames, c.frames) << c.seconds << " s";
    EXPECT_EQ(downFrames, 1) << c.seconds << " s";
    EXPECT_EQ(upFrame, c.frames + 1) << c.seconds << " s";
  }
}

TEST_F(ScriptedInputTest, TapIsOneFrameDownThenUp) {
  script.TapKey(KeyCode::F);
  Frame();
  EXPECT_TRUE(state.GetKeyDown(KeyCode::F));
  EXPECT_TRUE(state.GetKey(KeyCode::F));
  Frame();
  EXPECT_TRUE(state.GetKeyUp(KeyCode::F));
  EXPECT_FALSE(state.GetKey(KeyCode::F));
  EXPECT_FALSE(script.Busy());
}

TEST_F(ScriptedInputTest, HoldsRunSideBySide) {
  script.HoldKey(KeyCode::W, 0.5f);
  Frame();
  script.HoldKey(KeyCode::Space, 0.1f);
  // Space was queued after frame 1, so it is down on frames 2 to 7. These six frames end on its
  // last one, and the next frame releases it while W, due for 30 frames, stays down.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(state.GetKey(KeyCode::W));
  EXPECT_TRUE(state.GetKey(KeyCode::Space));
  Frame();
  EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(state.GetKey(KeyCode::W));
  EXPECT_TRUE(script.Busy());
}

TEST_F(ScriptedInputTest, MouseButtonAtViewportPoint) {
  script.MouseButton(1, 0.25f, 0.75f, 0.1f);
  Frame();
  EXPECT_EQ(state.mousePosition(), glm::vec2(200, 450));
  EXPECT_TRUE(state.GetMouseButtonDown(1));
  EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f) << "a scripted click does not move the mouse";
  // The frame above already counts as held. The loop stops on the first frame with the button up,
  // which is the frame where the release can be seen.
  int held = 1;
  while (state.GetMouseButton(1)) {
    Frame();
    held += state.GetMouseButton(1);
  }
  EXPECT_EQ(held, 6);
  EXPECT_TRUE(state.GetMouseButtonUp(1));
  EXPECT_EQ(state.mousePosition(), glm::vec2(200, 450));
  // A bad button index throws from the call itself, before any frame runs.
  EXPECT_THROW(script.MouseButton(3, 0.5f, 0.5f, 0.1f), std::out_of_range);
}

TEST_F(ScriptedInputTest, AxisHoldForcesTheAxisForItsDuration) {
  script.HoldAxis("Mouse X", 1.0f, 0.5f);
  int forced = 0;
  // 40 frames are more than the 30 that 0.5 s covers, so the last ten show the axis falling back
  // to zero.
  for (int i = 0; i < 40; ++i) {
    Frame();
    forced += state.GetAxis("Mouse X") == 1.0f;
  }
  EXPECT_EQ(forced, 30);
  EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f);
}

TEST_F(ScriptedInputTest, UnknownAxisFailsAtItsFrameAndIsDropped) {
  script.HoldAxis("Throttle", 1.0f, 0.5f);
  script.HoldKey(KeyCode::B, 0.5f);
  // HoldAxis accepts the unknown name, and the error comes out of the frame that first applies it.
  // The bad hold is then gone, so the next frame runs without throwing and the key hold queued
  // after it still works.
  EXPECT_THROW(Frame(), std::invalid_argument);
  EXPECT_TRUE(script.Busy()) << "the key hold is kept";
  EXPECT_NO_THROW(Frame());
  EXPECT_TRUE(state.GetKey(KeyCode::B));
}

TEST_F(ScriptedInputTest, NegativeDurationIsRejected) {
  EXPECT_THROW(script.HoldKey(KeyCode::F, -0.1f), std::invalid_argument);
  EXPECT_THROW(script.HoldAxis("Vertical", 1.0f, -1.0f), std::invalid_argument);
  EXPECT_FALSE(script.Busy());
}

TEST_F(ScriptedInputTest, TypedTextShowsForOneFrame) {
  script.TypeText("p");
  Frame();
  EXPECT_EQ(state.inputString(), "p");
  EXPECT_FALSE(script.Busy());
  Frame();
  EXPECT_EQ(state.inputString(), "");
}

TEST_F(ScriptedInputTest, TouchSlidesBetweenViewportPoints) {
  script.Touch(3, {0.0f, 0.5f}, {1.0f, 0.5f}, 0.5f);
  Frame();
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(0, 300));
  // The slide starts at time zero on frame 1, so frame 16 is 15 steps or 0.25 s in, which puts x
  // at half of 800.
  for (int frame = 2; frame <= 16; ++frame) {
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved) << frame;
  }
  EXPECT_NEAR(state.GetTouch(0).position.x, 400.0f, 0.1f) << "halfway at 0.25 s of 0.5 s";
  for (int frame = 17; frame <= 30; ++frame) Frame();
  // Frame 31 is the release frame. The touch is still listed there, at its exact end point, and
  // disappears one frame later.
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(800, 300));
  EXPECT_FALSE(script.Busy());
  Frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(ScriptedInputTest, TouchWithoutSlideIsStationary) {
  script.Touch(0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f);
  Frame();
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(400, 300));
}

TEST(InputFacadeTest, SystemAdvancesTheCurrentStateSeenByGameCode) {
  Engine engine;
  // This system is given no state of its own, yet its frames must reach the state that the static
  // Input calls read while the engine exists.
  InputSystem system;
  ScriptedInput& script = system.AddSource(std::make_unique<ScriptedInput>());
  script.TapKey(KeyCode::Space);
  script.TypeText("go");
  system.BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::inputString(), "go");
  system.BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(ScriptedInputTest, HoldsUntilReleasedEndAtThePollAfterTheRelease) {
  auto w = script.HoldKey(KeyCode::W, ScriptedInput::kUntilReleased);
  auto space = script.HoldKey(KeyCode::Space, 0.1f);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_TRUE(state.GetKey(KeyCode::W));
  EXPECT_TRUE(script.Pending(w));
  EXPECT_FALSE(script.Pending(space));
  EXPECT_TRUE(script.ReleaseKey(KeyCode::W));
  // A release takes effect at the next poll, so the key is still down until another frame has run.
  // A second release then finds no hold and returns false.
  EXPECT_TRUE(state.GetKey(KeyCode::W));
  Frame();
  EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(script.Pending(w));
  EXPECT_FALSE(script.ReleaseKey(KeyCode::W));

  // Released before its first poll, a hold is still down for that one frame.
  script.HoldAxis("Horizontal", 1.0f, ScriptedInput::kUntilReleased);
  EXPECT_TRUE(script.ReleaseAxis("Horizontal"));
  Frame();
  EXPECT_EQ(state.GetAxisRaw("Horizontal"), 1.0f);
  Frame();
  EXPECT_EQ(state.GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_FALSE(script.Busy());
  EXPECT_FALSE(script.ReleaseAxis("Horizontal"));
}

}  // namespace
}  // namespace hc
