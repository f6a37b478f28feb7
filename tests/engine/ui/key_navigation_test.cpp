/*
 * Drives the keyboard focus with scripted key taps and checks which button holds it and which one
 * Return or Space clicks. Press runs frames until the script is idle, so Focus and the click
 * counts are read only after the key has been handled. Each button counts under its own name in
 * one shared map.
 */
#include "engine/ui/key_navigation.h"

#include <map>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace hc {
namespace {

using testing::UiTest;

class KeyNavigationTest : public UiTest {
 protected:
  Button* MakeButton(const std::string& name, Component* parent, Rect pixels) {
    auto* b = Make<Button>(name, parent, pixels);
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  void Press(KeyCode key) {
    script.TapKey(key);
    RunScript();
  }
  std::string Focus() {
    GameObject* f = EventSystem::current()->focusedGameObject();
    // An empty string stands for no focus, so a failed comparison prints a value instead of
    // dereferencing null.
    return f ? f->name() : "";
  }
  std::map<std::string, int> clicks;
};

// A column of two buttons beside a third, and a panel above them all that takes the keys.
TEST_F(KeyNavigationTest, ArrowsMoveTheFocusOnTheTopmostPanelAndEnterPresses) {
  Canvas* menu = MakeCanvas("Menu");
  MakeButton("Top", menu, {{100, 500}, {300, 560}});
  MakeButton("Bottom", menu, {{100, 300}, {300, 360}});
  MakeButton("Right", menu, {{700, 300}, {900, 360}});
  Frames(1);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focus(), "Top") << "the first key shows the focus at the top left";
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focus(), "Bottom");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Focus(), "Right");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Focus(), "Right") << "nothing further that way";
  Press(KeyCode::Return);
  EXPECT_EQ(clicks["Right"], 1);

  // Sort order 5 puts this canvas above Menu's default 0, so the next arrow must focus Resume
  // although Right held the focus.
  Canvas* panel = MakeCanvas("Panel", 5);
  MakeButton("Resume", panel, {{500, 400}, {700, 460}});
  Frames(1);
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Focus(), "Resume");
  Press(KeyCode::Space);
  EXPECT_EQ(clicks["Resume"], 1);

  // In play the keys belong to the hero.
  Input::Current().SetCursorLocked(true);
  Press(KeyCode::Return);
  EXPECT_EQ(clicks["Resume"], 1);
  // The fixture's destructor resets only the screen size, so the cursor lock is released here.
  Input::Current().SetCursorLocked(false);
}

}  // namespace
}  // namespace hc
