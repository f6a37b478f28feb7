/*
 * Checks how InputState turns queued device events into named axis values. Events wait until
 * BeginFrame applies them and advances the smoothing by the frame's length, so tests queue first,
 * begin a frame and then read. Key axes move gradually towards a raw target of -1, 0 or 1, mouse
 * axes report the motion of the current frame, and an override covers either kind while it is
 * held.
 */
#include "engine/input/input_axis.h"

#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace hc {
namespace {

// 0.1 s frames: sensitivity and gravity of 3/s move a key axis by 0.3 per frame.
constexpr float kDt = 0.1f;

class KeyAxisTest : public ::testing::Test {
 protected:
  // Queues the presses and releases that leave exactly `keys` held, then runs `frames` frames.
  void Hold(std::set<KeyCode> keys, int frames) {
    // Only differences are queued, so `held` has to match what earlier calls queued. With `frames`
    // at 0 the events would stay in the queue.
    for (KeyCode key : held) {
      if (!keys.contains(key)) s.QueueKeyUp(key);
    }
    for (KeyCode key : keys) {
      if (!held.contains(key)) s.QueueKeyDown(key);
    }
    held = std::move(keys);
    for (int i = 0; i < frames; ++i) s.BeginFrame(kDt);
  }
  InputState s;
  std::set<KeyCode> held;
};

TEST_F(KeyAxisTest, HorizontalSmoothingTable) {
  const struct {
    std::set<KeyCode> keys;
    int frames;
    float axis, raw;
    const char* what;
  } steps[] = {
      {{}, 1, 0.0f, 0.0f, "idle"},
      {{KeyCode::D}, 1, 0.3f, 1.0f, "press: 3/s toward the target"},
      {{KeyCode::D}, 2, 0.9f, 1.0f, "hold"},
      {{KeyCode::D}, 1, 1.0f, 1.0f, "reaches 1 and stops"},
      {{KeyCode::D}, 5, 1.0f, 1.0f, "stays at 1"},
      {{}, 1, 0.7f, 0.0f, "release: gravity 3/s back"},
      {{KeyCode::A}, 1, -0.3f, -1.0f, "reverse snaps through zero"},
      {{KeyCode::A, KeyCode::D}, 1, 0.0f, 0.0f, "both keys cancel, gravity applies"},
      {{KeyCode::RightArrow}, 2, 0.6f, 1.0f, "arrow keys drive the same axis"},
      {{}, 1, 0.3f, 0.0f, "release again"},
      {{}, 5, 0.0f, 0.0f, "settles at 0"},
      {{KeyCode::LeftArrow}, 1, -0.3f, -1.0f, "left arrow is negative"},
  };
  for (const auto& step : steps) {
    // Rows build on each other: the axis starts where the row before left it. Three frames of D
    // reach 0.9, the fourth would give 1.2 and is limited to 1, and one frame of release gives
    // 0.7. Pressing A then drops 0.7 to 0 before moving, hence -0.3 and not 0.4.
    Hold(step.keys, step.frames);
    EXPECT_NEAR(s.GetAxis("Horizontal"), step.axis, 1e-5f) << step.what;
    EXPECT_EQ(s.GetAxisRaw("Horizontal"), step.raw) << step.what;
  }
}

TEST_F(KeyAxisTest, VerticalUsesWSAndUpDownArrows) {
  const struct {
    KeyCode key;
    float raw;
  } cases[] = {{KeyCode::W, 1.0f}, {KeyCode::UpArrow, 1.0f}, {KeyCode::S, -1.0f},
               {KeyCode::DownArrow, -1.0f}, {KeyCode::D, 0.0f}};
  for (const auto& c : cases) {
    Hold({c.key}, 1);
    EXPECT_EQ(s.GetAxisRaw("Vertical"), c.raw) << KeyName(c.key);
    // Ten frames of gravity cover 3.0, more than the full range of 1, so the next key starts from
    // rest.
    Hold({}, 10);
  }
}

TEST(MouseAxisTest, MotionTimesSensitivityAndZeroWithoutMotion) {
  InputState s;
  s.QueueMouseWarp({100, 50});
  s.BeginFrame(kDt);
  EXPECT_EQ(s.mousePosition(), glm::vec2(100, 50));
  EXPECT_EQ(s.GetAxis("Mouse X"), 0.0f) << "placing the pointer is no motion";

  s.QueueMouseMove({120, 45});
  s.QueueMouseMove({130, 40});
  s.QueueMouseWheel(1.0f);
  s.QueueMouseWheel(0.5f);
  s.BeginFrame(kDt);
  EXPECT_EQ(s.mousePosition(), glm::vec2(130, 40));
  // From (100, 50) to (130, 40) is (30, -10), and a sensitivity of 0.1 makes that 3.0 and -1.0.
  // Both moves add up, as do the two wheel steps, and the raw value carries the same sensitivity.
  EXPECT_NEAR(s.GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(s.GetAxis("Mouse Y"), -1.0f, 1e-5f);
  EXPECT_NEAR(s.GetAxisRaw("Mouse X"), 3.0f, 1e-5f);
  EXPECT_EQ(s.GetAxis("Mouse ScrollWheel"), 1.5f);

  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(s.GetAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(s.mousePosition(), glm::vec2(130, 40));
}

TEST(AxisOverrideTest, ForcesTheAxisWhileHeld) {
  InputState s;
  s.QueueAxisOverride("Mouse X", 1.0f);
  s.QueueMouseMove({50, 0});
  s.QueueKeyDown(KeyCode::D);
  s.QueueAxisOverride("Horizontal", -0.5f);
  s.BeginFrame(kDt);
  // The override wins over 50 pixels of motion, which would read 5.0, and over the held D key.
  EXPECT_EQ(s.GetAxis("Mouse X"), 1.0f);
  EXPECT_EQ(s.GetAxisRaw("Mouse X"), 1.0f);
  EXPECT_EQ(s.GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(s.GetAxisRaw("Horizontal"), -0.5f);
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxis("Mouse X"), 1.0f) << "held without motion";

  s.QueueAxisRelease("Mouse X");
  s.QueueAxisRelease("Horizontal");
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxis("Mouse X"), 0.0f);
  // D was held through three frames at 0.3 each, so 0.9 shows as soon as the override goes.
  EXPECT_NEAR(s.GetAxis("Horizontal"), 0.9f, 1e-5f) << "the keys' own smoothing ran beneath";
}

TEST(AxisOverrideTest, HoldAndReleaseInOneFrameLastsOneFrame) {
  InputState s;
  s.QueueAxisOverride("Vertical", 1.0f);
  // The release waits for the following frame; applied together with the hold, it would leave no
  // frame in which the override could be seen.
  s.QueueAxisRelease("Vertical");
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxis("Vertical"), 1.0f);
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxis("Vertical"), 0.0f);
}

// Names must match exactly, including case. An override of an unknown axis is refused when it is
// queued, not later in BeginFrame.
TEST(AxisTableTest, UnknownAxisIsAnError) {
  InputState s;
  EXPECT_THROW(s.GetAxis("Horizonal"), std::invalid_argument);
  EXPECT_THROW(s.GetAxisRaw("mouse x"), std::invalid_argument);
  EXPECT_THROW(s.QueueAxisOverride("Jump", 1.0f), std::invalid_argument);
}

TEST(AxisTableTest, RowsSharingANameReadTheStrongest) {
  // A slow keyboard row and an instant second device under one name.
  InputState s({{"Steer", AxisSource::Keys, KeyCode::D, KeyCode::A, KeyCode::None,
                 KeyCode::None, 3.0f, 3.0f, true},
                {"Steer", AxisSource::Keys, KeyCode::L, KeyCode::J, KeyCode::None,
                 KeyCode::None, 1000.0f, 1000.0f, false}});
  s.QueueKeyDown(KeyCode::D);
  s.BeginFrame(kDt);
  EXPECT_NEAR(s.GetAxis("Steer"), 0.3f, 1e-5f);
  s.QueueKeyDown(KeyCode::J);
  s.BeginFrame(kDt);
  // The slow row is at 0.6 by now, while the second row can move 100 in one frame and is at -1 at
  // once. The larger magnitude wins, whatever its sign.
  EXPECT_EQ(s.GetAxis("Steer"), -1.0f);
  EXPECT_THROW(s.GetAxis("Horizontal"), std::invalid_argument) << "only the given table exists";
}

TEST(AxisTableTest, SnapOffReversesGradually) {
  AxisDefinition axis{"Slide", AxisSource::Keys, KeyCode::D, KeyCode::A, KeyCode::None,
                      KeyCode::None, 3.0f, 3.0f, false};
  // One frame moves 0.3: without snap 0.9 falls to 0.6, with snap it first drops to 0 and ends at
  // -0.3.
  EXPECT_NEAR(SmoothKeyAxis(axis, 0.9f, -1.0f, kDt), 0.6f, 1e-5f);
  axis.snap = true;
  EXPECT_NEAR(SmoothKeyAxis(axis, 0.9f, -1.0f, kDt), -0.3f, 1e-5f);
}

}  // namespace
}  // namespace hc
