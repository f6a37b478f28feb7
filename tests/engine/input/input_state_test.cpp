/*
 * Checks how InputState turns queued keys, mouse buttons, text and touches into per-frame state.
 * Queue calls show no effect until BeginFrame applies them. A frame applies at most one change per
 * key, and a touch that begins and ends together is likewise spread over two frames, so a quick
 * tap is still seen; the later change waits while events of other keys or fingers go ahead. Down
 * and up flags and typed text last a single frame, and a listener hears an event when it is
 * applied.
 */
#include "engine/input/input_state.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace hc {
namespace {

// A 60 Hz frame; no check here depends on its length.
constexpr float kDt = 1.0f / 60.0f;

// "down held", "held", "up" or "": the key's flags this frame, in that order.
std::string KeyFlags(const InputState& s, KeyCode key) {
  std::string flags;
  // std::pair deduces const char* from each literal. The three elements therefore share one type
  // despite the different string lengths, as a braced list in a range-for requires.
  for (const auto& [on, name] : {std::pair{s.GetKeyDown(key), "down"},
                                 std::pair{s.GetKey(key), "held"},
                                 std::pair{s.GetKeyUp(key), "up"}}) {
    if (on) flags += flags.empty() ? name : std::string(" ") + name;
  }
  return flags;
}

TEST(InputStateKeysTest, DownHeldUpAcrossFrames) {
  InputState s;
  s.QueueKeyDown(KeyCode::F);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "");  // nothing before the frame applies it
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "down held");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "held");
  s.QueueKeyDown(KeyCode::F);  // key repeat from the device changes nothing
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "held");
  s.QueueKeyUp(KeyCode::F);
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "up");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::F), "");
}

TEST(InputStateKeysTest, MouseButtonsAreTheMouseKeys) {
  InputState s;
  // Button 1 and KeyCode::Mouse1 share one state, so either query sees the press. Numbers past the
  // last button throw, on a query as well as on queueing.
  s.QueueMouseButtonDown(1);
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.GetMouseButtonDown(1));
  EXPECT_TRUE(s.GetMouseButton(1));
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Mouse1));
  EXPECT_FALSE(s.GetMouseButton(0));
  s.QueueMouseButtonUp(1);
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.GetMouseButtonUp(1));
  EXPECT_FALSE(s.GetMouseButton(1));
  EXPECT_THROW(s.GetMouseButton(3), std::out_of_range);
  EXPECT_THROW(s.QueueMouseButtonDown(7), std::out_of_range);
}

TEST(InputStateKeysTest, PressAndReleaseInOneFrameIsDownThenUp) {
  InputState s;
  s.QueueMouseButtonDown(0);
  // Applying both at once would leave the button up with no frame in which it was down, so the
  // release is held back.
  s.QueueMouseButtonUp(0);
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Mouse0), "down held");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Mouse0), "up");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Mouse0), "");
}

TEST(InputStateKeysTest, LaterChangesOfOneKeyKeepTheirOrderAndLeaveOtherKeysAlone) {
  InputState s;
  s.QueueKeyDown(KeyCode::Space);
  s.QueueKeyUp(KeyCode::Space);
  s.QueueKeyDown(KeyCode::G);
  // Space now has three changes queued and needs three frames: down, up, down. G was queued behind
  // two of them but lands in the first frame, since the waiting is per key.
  s.QueueKeyDown(KeyCode::Space);
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Space), "down held");
  EXPECT_EQ(KeyFlags(s, KeyCode::G), "down held");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Space), "up");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::Space), "down held");

  // Held, then released and pressed again in one frame: up now, down next frame.
  s.QueueKeyUp(KeyCode::G);
  s.QueueKeyDown(KeyCode::G);
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::G), "up");
  s.BeginFrame(kDt);
  EXPECT_EQ(KeyFlags(s, KeyCode::G), "down held");
}

TEST(InputStateKeysTest, AnyKeyCoversKeysAndMouseButtons) {
  InputState s;
  s.BeginFrame(kDt);
  EXPECT_FALSE(s.anyKey());
  EXPECT_FALSE(s.anyKeyDown());
  s.QueueMouseButtonDown(2);
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.anyKey());
  EXPECT_TRUE(s.anyKeyDown());
  // A held button keeps anyKey true, while anyKeyDown is true only in the frame of the press.
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.anyKey());
  EXPECT_FALSE(s.anyKeyDown());
  s.QueueKeyDown(KeyCode::None);  // "no key" never becomes held
  s.QueueMouseButtonUp(2);
  s.BeginFrame(kDt);
  EXPECT_FALSE(s.anyKey());
  EXPECT_FALSE(s.GetKey(KeyCode::None));
}

TEST(InputStateTextTest, TypedTextLastsOneFrame) {
  InputState s;
  s.QueueText("p");
  // A character of more than one byte has to come through whole, after the text queued before it.
  s.QueueText("\xC3\xA9");
  EXPECT_EQ(s.inputString(), "");
  s.BeginFrame(kDt);
  EXPECT_EQ(s.inputString(), "p\xC3\xA9");
  s.BeginFrame(kDt);
  EXPECT_EQ(s.inputString(), "");
}

TEST(InputStateScreenTest, RejectsEmptyScreenAndKeepsTheOldSize) {
  InputState s;
  s.SetScreenSize(800, 600);
  // The size has to be checked before it is stored, so that a refused call leaves 800 by 600 in
  // place.
  EXPECT_THROW(s.SetScreenSize(0, 600), std::invalid_argument);
  EXPECT_THROW(s.SetScreenSize(800, -1), std::invalid_argument);
  EXPECT_EQ(s.screenSize(), glm::ivec2(800, 600));
}

class InputStateTouchTest : public ::testing::Test {
 protected:
  void ExpectTouch(int index, int fingerId, TouchPhase phase, glm::vec2 position,
                   glm::vec2 delta = glm::vec2(0.0f)) {
    // ASSERT_LT returns from this helper only, before GetTouch could throw on a missing index; the
    // calling test goes on.
    ASSERT_LT(index, s.touchCount());
    const Touch& t = s.GetTouch(index);
    EXPECT_EQ(t.fingerId, fingerId);
    EXPECT_EQ(t.phase, phase);
    EXPECT_EQ(t.position, position);
    EXPECT_EQ(t.deltaPosition, delta);
  }
  InputState s;
};

TEST_F(InputStateTouchTest, PhasesAcrossFrames) {
  s.QueueTouchBegan(4, {10, 20});
  s.BeginFrame(kDt);
  EXPECT_EQ(s.touchCount(), 1);
  ExpectTouch(0, 4, TouchPhase::Began, {10, 20});
  s.BeginFrame(kDt);
  ExpectTouch(0, 4, TouchPhase::Stationary, {10, 20});
  s.QueueTouchMoved(4, {15, 20});
  s.QueueTouchMoved(4, {18, 25});
  s.BeginFrame(kDt);
  // The two moves count as one: the delta runs from last frame's (10, 20) to (18, 25).
  ExpectTouch(0, 4, TouchPhase::Moved, {18, 25}, {8, 5});
  s.QueueTouchMoved(4, {18, 25});  // no motion is no move
  s.BeginFrame(kDt);
  ExpectTouch(0, 4, TouchPhase::Stationary, {18, 25});
  s.QueueTouchEnded(4, {20, 25});
  s.BeginFrame(kDt);
  // An ended touch stays listed for one frame, so its last position and delta can be read, and is
  // gone in the next.
  ExpectTouch(0, 4, TouchPhase::Ended, {20, 25}, {2, 0});
  s.BeginFrame(kDt);
  EXPECT_EQ(s.touchCount(), 0);
}

TEST_F(InputStateTouchTest, TapWithinOneFrameBeginsThenEnds) {
  s.QueueTouchBegan(0, {5, 5});
  s.QueueTouchEnded(0, {5, 5});
  s.QueueTouchBegan(1, {50, 60});
  s.BeginFrame(kDt);
  ASSERT_EQ(s.touchCount(), 2);
  ExpectTouch(0, 0, TouchPhase::Began, {5, 5});
  ExpectTouch(1, 1, TouchPhase::Began, {50, 60});
  s.BeginFrame(kDt);
  ExpectTouch(0, 0, TouchPhase::Ended, {5, 5});
  ExpectTouch(1, 1, TouchPhase::Stationary, {50, 60});
  s.BeginFrame(kDt);
  ASSERT_EQ(s.touchCount(), 1);
  // Finger 1 moves from index 1 to index 0 once finger 0 is gone. An index can change between
  // frames; fingerId is what identifies a touch across them.
  ExpectTouch(0, 1, TouchPhase::Stationary, {50, 60});
  EXPECT_THROW(s.GetTouch(1), std::out_of_range);
  EXPECT_THROW(s.GetTouch(-1), std::out_of_range);
}

TEST_F(InputStateTouchTest, StaleEventsOfFingersNotDownAreDropped) {
  s.QueueTouchMoved(9, {1, 1});
  s.QueueTouchEnded(9, {1, 1});
  s.BeginFrame(kDt);
  EXPECT_EQ(s.touchCount(), 0);
  // A second frame makes sure that the dropped end was not merely put off.
  s.BeginFrame(kDt);
  EXPECT_EQ(s.touchCount(), 0);
}

TEST(InputStateListenerTest, HearsEachEventInTheFrameThatAppliesIt) {
  InputState s;
  std::vector<std::pair<int, InputEvent::Type>> heard;
  int frame = 0;
  s.SetAppliedListener([&](const InputEvent& event) { heard.emplace_back(frame, event.type); });
  s.QueueKeyDown(KeyCode::F);
  s.QueueKeyUp(KeyCode::F);  // the key's second change waits a frame
  s.QueueText("p");
  // The listener captures `frame` by reference, so the counter has to be set before BeginFrame
  // calls it.
  for (frame = 1; frame <= 2; ++frame) s.BeginFrame(kDt);
  using T = InputEvent::Type;
  // The text overtakes the KeyUp queued before it, because only the F key has to wait.
  EXPECT_EQ(heard, (std::vector<std::pair<int, T>>{{1, T::KeyDown}, {1, T::Text}, {2, T::KeyUp}}));
  s.SetAppliedListener(nullptr);
  s.QueueKeyDown(KeyCode::G);
  s.BeginFrame(kDt);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace hc
