#include "engine/window/sdl_input_source.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/window/sdl_key_map.h"

namespace hc {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}
SDL_Event Pad(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

class SdlInputSourceTest : public ::testing::Test {
 protected:
  SdlInputSourceTest()
      : source(nullptr, GamepadBindings::Defaults(),
               {.focusChanged = [this](bool f) { focus.push_back(f); },
                .quitRequested = [this] { ++quits; },
                .resized = [this](glm::ivec2 s) { sizes.push_back(s); }}) {
    state.SetScreenSize(320, 240);
  }
  // Hands the events over and starts a frame.
  void Frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) source.Handle(e, state);
    state.BeginFrame(1.0f / 60);
  }

  InputState state;
  std::vector<bool> focus;
  int quits = 0;
  std::vector<glm::ivec2> sizes;
  SdlInputSource source;
};

TEST_F(SdlInputSourceTest, KeysGoDownAndUpAndRepeatsAreIgnored) {
  Frame({Key(SDL_KEYDOWN, SDLK_SPACE)});
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
  Frame({Key(SDL_KEYDOWN, SDLK_SPACE, true)});
  EXPECT_TRUE(state.GetKey(KeyCode::Space));
  EXPECT_FALSE(state.GetKeyDown(KeyCode::Space));
  Frame({Key(SDL_KEYUP, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_PRINTSCREEN)});
  EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(state.anyKey()) << "keys the engine does not know are dropped";
}

TEST_F(SdlInputSourceTest, TheMouseIsInPixelsFromTheBottomLeft) {
  Frame({Motion(10, 20)});
  EXPECT_EQ(state.mousePosition(), glm::vec2(10, 219));
  Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 0)});
  EXPECT_TRUE(state.GetMouseButtonDown(1));
  EXPECT_EQ(state.mousePosition(), glm::vec2(300, 239)) << "pressed where the button event says";
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Frame({wheel});
  EXPECT_NEAR(state.GetAxisRaw("Mouse ScrollWheel"), 0.2f, 1e-6);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Frame({wheel});
  EXPECT_NEAR(state.GetAxisRaw("Mouse ScrollWheel"), -0.2f, 1e-6);
}

TEST_F(SdlInputSourceTest, TypedTextArrivesAsTyped) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "p\xc3\xa9");
  Frame({text});
  EXPECT_EQ(state.inputString(), "p\xc3\xa9");
}

TEST_F(SdlInputSourceTest, LosingTheFocusLetsGoOfHeldKeysAndTellsTheApp) {
  Frame({Key(SDL_KEYDOWN, SDLK_w), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)});
  ASSERT_TRUE(state.GetKey(KeyCode::W));
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
  EXPECT_TRUE(state.GetMouseButtonUp(0));
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(SdlInputSourceTest, ResizingChangesBothScreenSizesAndClosingAsksToQuit) {
  Engine engine;
  Frame({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)});
  EXPECT_EQ(state.screenSize(), glm::ivec2(640, 480));
  EXPECT_EQ(Screen::size(), glm::ivec2(640, 480));
  EXPECT_EQ(sizes, std::vector<glm::ivec2>{glm::ivec2(640, 480)});
  Frame({Motion(0, 0)});
  EXPECT_EQ(state.mousePosition(), glm::vec2(0, 479));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Frame({quit});
  EXPECT_EQ(quits, 1);
}

TEST_F(SdlInputSourceTest, TheLeftStickDrivesTheMovementAxesUntilItRests) {
  Frame({Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
  EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(state.GetAxisRaw("Vertical"), 1) << "stick up is +1";
  Frame({Stick(SDL_CONTROLLER_AXIS_LEFTX, 1000), Key(SDL_KEYDOWN, SDLK_a)});
  EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), -1) << "at rest the keyboard drives it again";
}

TEST_F(SdlInputSourceTest, ControllerButtonsHoldTheirKeysAndUnpluggingLetsGo) {
  Frame({Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         Stick(SDL_CONTROLLER_AXIS_LEFTX, -32768)});
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(state.GetMouseButtonDown(0)) << "bound to Mouse0";
  Frame({Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 42;
  Frame({removed});
  EXPECT_TRUE(state.GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), 0);
}

TEST_F(SdlInputSourceTest, ATriggerPulledPastHalfWayHoldsItsKey) {
  Frame({Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000)});
  EXPECT_FALSE(state.GetMouseButton(1)) << "a light touch";
  Frame({Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
  EXPECT_TRUE(state.GetMouseButtonDown(1)) << "the laser fires while it is held";
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Z)) << "aims";
  Frame({Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 25000)});
  EXPECT_TRUE(state.GetMouseButton(1));
  Frame({Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
  EXPECT_TRUE(state.GetMouseButtonUp(1));
  EXPECT_TRUE(state.GetKey(KeyCode::Z));
}

TEST(GamepadMapperTest, SticksHaveADeadZoneAndStartFromZeroBeyondIt) {
  struct Case {
    Sint16 raw;
    bool invert;
    float value;
  } cases[] = {
      {0, false, 0},        {32767, false, 1},    {-32768, false, -1}, {6000, false, 0},
      {19660, false, 0.5f}, {19660, true, -0.5f}, {-32768, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GamepadMapper::AxisValue(c.raw, c.invert, 0.2f), c.value, 1e-3) << c.raw;
}

TEST(SdlKeyMapTest, SdlKeysMapToTheEnginesKeys) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
      {SDLK_KP_5, KeyCode::Keypad5},  {SDLK_F12, KeyCode::F12},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_LALT, KeyCode::LeftAlt},  {SDLK_UP, KeyCode::UpArrow},
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_PRINTSCREEN, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

}  // namespace
}  // namespace hc
