/*
 * Pushes made-up finger and mouse events into SDL's queue and checks what a touch source reports
 * to an InputState on a 1000x500 screen. The source works as SDL's event filter, so it handles an
 * event while it is being pushed, and draining the queue afterwards takes no touch away. Frame()
 * then passes the gathered touches on to the state. SDL has one event filter for the whole
 * process, so sources must chain to the one before them and go in reverse order.
 */
#include "app/sdl_touch_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_state.h"

namespace hc::app {
namespace {

class SdlTouchSourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL's queue outlives a single test, so events left over from an earlier one are thrown away
  // first.
  SdlTouchSourceTest() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    state.SetScreenSize(1000, 500);
  }

  // x and y are fractions of the window from its top-left corner, as SDL reports fingers.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void MouseButton(Uint32 which) {
    SDL_Event e{};
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
  }
  // What is left in SDL's queue (what the window's input source would read).
  static std::vector<SDL_Event> Drain() {
    std::vector<SDL_Event> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) out.push_back(e);
    return out;
  }
  void Frame() {
    source.Poll(state, 1.0f / 60);
    state.BeginFrame(1.0f / 60);
  }

  SdlTouchSource source;
  InputState state;
};

TEST_F(SdlTouchSourceTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.2f);
  Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f);
  Drain();
  Frame();
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.GetTouch(0).fingerId, 0) << "numbered from 0 while down";
  // x is 0.25 * 1000 = 250; y is flipped, (1 - 0.2) * 500 = 400.
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(250, 400));
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(state.GetTouch(1).fingerId, 1);

  Finger(SDL_FINGERMOTION, 77, 0.3f, 0.2f);
  Finger(SDL_FINGERUP, 12, 0.5f, 0.5f);
  Drain();
  Frame();
  // A lifted finger is still listed in the frame that reports its end, so the count stays at 2.
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(300, 400));
  EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);

  // A new finger takes the number the lifted one left.
  Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // never went down: ignored
  Drain();
  Frame();
  bool reused = false;
  for (int i = 0; i < state.touchCount(); ++i)
    reused =
        reused || (state.GetTouch(i).fingerId == 1 && state.GetTouch(i).phase == TouchPhase::Began);
  EXPECT_TRUE(reused);
}

TEST_F(SdlTouchSourceTest, MouseEventsMadeUpFromTouchesAreDroppedAndRealOnesKept) {
  MouseButton(SDL_TOUCH_MOUSEID);
  MouseButton(0);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  std::vector<SDL_Event> left = Drain();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(left[0].button.which, 0u);
  EXPECT_EQ(left[1].type, static_cast<Uint32>(SDL_FINGERDOWN));
}

TEST_F(SdlTouchSourceTest, TheFilterBeforeItIsPutBackWhenItGoes) {
  SDL_EventFilter filter = nullptr;
  void* data = nullptr;
  {
    SdlTouchSource inner;
    ASSERT_TRUE(SDL_GetEventFilter(&filter, &data));
    // The source registers itself as the filter's user data, so this pointer tells whose filter is
    // installed.
    EXPECT_EQ(data, &inner);
  }
  ASSERT_TRUE(SDL_GetEventFilter(&filter, &data));
  EXPECT_EQ(data, &source);
  // The outer one still sees events through the chain.
  MouseButton(SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
}  // namespace hc::app
