/*
 * Sends scripted mouse clicks and touches through whole frames and checks which button gets the
 * press, release and click, and which object ends up selected. MakeButton's listeners count clicks
 * by name in one map. Clicked empties that map first and so reports a single click, while tests
 * that call ClickAt directly see the counts add up. ClickByPathTest reuses these helpers on a
 * prepared tree but calls ClickByPath itself, with no scripted input and no frames.
 */
#include <functional>
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/click_by_path.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace hc {
namespace {

using testing::UiTest;

class PointerRoutingTest : public UiTest {
 protected:
  Button* MakeButton(const std::string& name, Component* parent, Rect pixels) {
    auto* b = Make<Button>(name, parent, pixels);
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  // Sums the counts rather than taking the map's size, because reading clicks[name] for a button
  // that was not clicked inserts an entry of 0.
  int TotalClicks() const {
    int n = 0;
    for (const auto& [name, count] : clicks) n += count;
    return n;
  }
  // The name of the one button that a click at the pixel reaches, or "" when none does.
  std::string Clicked(Vec2 pixel) {
    // Without this, begin() below could name a button from an earlier click.
    clicks.clear();
    ClickAt(pixel);
    if (TotalClicks() == 0) return "";
    // If more than one button was clicked this fails but carries on, and the alphabetically first
    // name is returned.
    EXPECT_EQ(TotalClicks(), 1);
    return clicks.begin()->first;
  }
  GameObject* Selected() const { return EventSystem::current()->currentSelectedGameObject(); }

  std::map<std::string, int> clicks;
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheClick) {
  // Made first but sorted above the canvas made after it.
  Canvas* high = MakeCanvas("High", 1);
  Canvas* low = MakeCanvas("Low", 0);
  Button* back = MakeButton("Back", low, {{100, 100}, {300, 300}});
  Button* front = MakeButton("Front", low, {{200, 200}, {400, 400}});
  // Overlaps Front between 350 and 400 on both axes, so a click at (375, 375) lies inside both and
  // the canvases' sort order decides.
  Button* overlay = MakeButton("Overlay", high, {{350, 350}, {500, 500}});
  // A label covering the overlay is hit first and hands the press to the button beneath it.
  Make<Text>("Label", overlay, {{0, 0}, {150, 150}});

  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 at;
    const char* clicked;
  };
  const Step steps[] = {
      {"only the back button", [] {}, {150, 150}, "Back"},
      {"later sibling on top", [] {}, {250, 250}, "Front"},
      {"higher sort order on top", [] {}, {375, 375}, "Overlay"},
      {"through its label", [] {}, {450, 450}, "Overlay"},
      {"empty screen", [] {}, {600, 600}, ""},
      {"disabled canvas gets nothing", [&] { high->setEnabled(false); }, {375, 375}, "Front"},
      {"inactive button gets nothing",
       [&] { front->gameObject()->SetActive(false); },
       {250, 250},
       "Back"},
      {"disabled button gets nothing", [&] { back->setEnabled(false); }, {250, 250}, ""},
      {"re-enabled canvas", [&] { high->setEnabled(true); }, {450, 450}, "Overlay"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Changes persist from step to step, so the order of the table matters: the disabled Back
    // yields no click at (250, 250) only because Front was made inactive one step earlier.
    s.change();
    EXPECT_EQ(Clicked(s.at), s.clicked);
  }
}

TEST_F(PointerRoutingTest, ANonInteractableButtonSwallowsThePressWithoutClicking) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* back = MakeButton("Back", canvas, {{100, 100}, {300, 300}});
  // Covers exactly the same pixels as Back and, as the later sibling, lies on top of it.
  Button* front = MakeButton("Front", canvas, {{100, 100}, {300, 300}});
  front->interactable = false;
  EXPECT_EQ(Clicked({200, 200}), "");
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(front->DisplayColor(), front->color * front->disabledColor);

  // Seen but not hit: the press goes through to what lies beneath.
  front->raycastTarget = false;
  EXPECT_EQ(Clicked({200, 200}), "Back");
  EXPECT_EQ(Selected(), back->gameObject());
}

TEST_F(PointerRoutingTest, PressAndReleaseMustLandOnTheSameButton) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = MakeButton("A", canvas, {{100, 100}, {200, 200}});
  MakeButton("B", canvas, {{300, 100}, {400, 200}});
  // One list for all three events, so the comparison checks their order as well as their number.
  std::vector<std::string> events;
  a->onPointerDown.AddListener([&] { events.push_back("down"); });
  a->onPointerUp.AddListener([&] { events.push_back("up"); });
  a->onClick.AddListener([&] { events.push_back("click"); });

  // Held for a tenth of a second: pressed and drawn pressed while held.
  Vec2 v = Viewport({150, 150});
  // A tenth of a second is about six frames of 1/60 s, so the button is still held after the
  // single frame run next.
  script.MouseButton(0, v.x, v.y, 0.1f);
  Frames(1);
  EXPECT_TRUE(a->pressed());
  EXPECT_EQ(a->DisplayColor(), a->color * a->pressedColor);
  RunScript();
  EXPECT_FALSE(a->pressed());
  EXPECT_EQ(a->DisplayColor(), a->color);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

  // Slid off onto another button: the press ends without a click anywhere.
  events.clear();
  // The completed click above left a count for A; clearing it lets the total show that neither A
  // nor B is clicked by the swipe.
  clicks.clear();
  Swipe({150, 150}, {350, 150}, 0.2f);
  // The release still goes to A, where the press began, although the finger lifts over B.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(PointerRoutingTest, AButtonDisabledWhileHeldEndsItsPress) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* up = MakeButton("FlyUp", canvas, {{100, 100}, {200, 200}});
  bool held = false;
  up->onPointerDown.AddListener([&] { held = true; });
  up->onPointerUp.AddListener([&] { held = false; });
  Vec2 v = Viewport({150, 150});
  script.MouseButton(0, v.x, v.y, 0.5f);
  // Two frames out of about thirty: the press has arrived and the release is still far off.
  Frames(2);
  EXPECT_TRUE(held);
  up->gameObject()->SetActive(false);
  // No frame runs after SetActive, so onPointerUp has to fire within that call. A listener that
  // tracks holding would otherwise stay stuck on.
  EXPECT_FALSE(held);
  // Lets the scripted release happen too; it must not turn the ended press into a click.
  RunScript();
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(PointerRoutingTest, EachFingerIsItsOwnPointer) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* hold = MakeButton("Hold", canvas, {{100, 100}, {200, 200}});
  MakeButton("Tap", canvas, {{300, 100}, {400, 200}});
  // The first finger stays down for about thirty frames and the second for about three, so after
  // ten frames Tap is finished while Hold is still pressed.
  script.Touch(1, Viewport({150, 150}), Viewport({150, 150}), 0.5f);
  script.Touch(2, Viewport({350, 150}), Viewport({350, 150}), 0.05f);
  Frames(10);
  EXPECT_EQ(clicks["Tap"], 1);
  EXPECT_EQ(clicks["Hold"], 0);
  EXPECT_TRUE(hold->pressed());
  RunScript();
  EXPECT_EQ(clicks["Hold"], 1);
  EXPECT_FALSE(hold->pressed());
}

TEST_F(PointerRoutingTest, TheSelectedElementIsTheLastPressedSelectable) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = MakeButton("A", canvas, {{100, 100}, {200, 200}});
  Button* locked = MakeButton("Locked", canvas, {{300, 100}, {400, 200}});
  locked->interactable = false;
  Make<Image>("Picture", canvas, {{500, 100}, {600, 200}});
  Button* offer = MakeButton("Offer", canvas, {{700, 100}, {800, 200}});
  // The game takes the offer away from the button that was just pressed.
  offer->onClick.AddListener(
      [] { EventSystem::current()->currentSelectedGameObject()->SetActive(false); });

  ClickAt({150, 150});
  EXPECT_EQ(Selected(), a->gameObject());
  // These points hit the non-interactable button, the picture, which is no selectable, and empty
  // screen. None of them may clear or move the selection from A.
  for (Vec2 elsewhere : {Vec2{350, 150}, Vec2{550, 150}, Vec2{1000, 600}}) {
    ClickAt(elsewhere);
    EXPECT_EQ(Selected(), a->gameObject()) << elsewhere.x;
  }
  ClickAt({750, 150});
  // Offer must be selected before its onClick runs: the listener deactivates whatever is selected,
  // and the next check expects that to be Offer. The selection also outlasts the deactivation.
  EXPECT_EQ(Selected(), offer->gameObject());
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  // The same spot now holds an inactive button, so the count stays at 1.
  ClickAt({750, 150});
  EXPECT_EQ(clicks["Offer"], 1);
}

TEST_F(PointerRoutingTest, OneEventSystemPerSceneAndOnlyTheActiveScenesRoutes) {
  Canvas* first = MakeCanvas("Canvas");
  // A second canvas in the same scene must share the first one's event system, so the count below
  // stays 1.
  MakeCanvas("Popup");
  MakeButton("Play", first, {{100, 100}, {200, 200}});
  auto eventSystems = [](Scene& scene) {
    int n = 0;
    for (const auto& o : scene.objects()) n += o->GetComponent<EventSystem>() != nullptr;
    return n;
  };
  Scene& menu = *engine.activeScene();
  EXPECT_EQ(eventSystems(menu), 1);

  Scene& next = engine.CreateScene("Next", 1);
  // Made active before the canvas is created, so that Hud's event system belongs to this scene.
  engine.SetActiveScene(next);
  MakeCanvas("Hud");
  EXPECT_EQ(eventSystems(next), 1);
  EXPECT_EQ(EventSystem::current()->gameObject()->scene(), &next);
  // Both scenes are loaded and both have an event system: the button is clicked once.
  EXPECT_EQ(Clicked({150, 150}), "Play");
}

class ClickByPathTest : public PointerRoutingTest {
 protected:
  // Builds one clickable button and one example for each way a click can be refused: inactive
  // object, disabled component, not interactable, and inactive parent.
  ClickByPathTest() {
    Canvas* canvas = MakeCanvas("Canvas");
    menu = Make<RectLayout>("Menu", canvas, {{0, 0}, {1280, 720}});
    play = MakeButton("Play", menu, {{100, 100}, {200, 200}});
    Make<Text>("Label", menu, {{300, 100}, {400, 200}});
    MakeButton("Hidden", menu, {{0, 0}, {10, 10}})->gameObject()->SetActive(false);
    MakeButton("Off", menu, {{0, 0}, {10, 10}})->setEnabled(false);
    MakeButton("Locked", menu, {{0, 0}, {10, 10}})->interactable = false;
    RectLayout* closed = Make<RectLayout>("Closed", menu, {{0, 0}, {10, 10}});
    // Inner is active itself; only its parent Closed, switched off below, makes it unreachable.
    MakeButton("Inner", closed, {{0, 0}, {10, 10}});
    closed->gameObject()->SetActive(false);
  }
  RectLayout* menu = nullptr;
  Button* play = nullptr;
};

TEST_F(ClickByPathTest, ClicksAnActiveInteractableButtonAndSelectsIt) {
  std::vector<std::string> events;
  play->onPointerDown.AddListener([&] { events.push_back("down"); });
  play->onPointerUp.AddListener([&] { events.push_back("up"); });
  play->onClick.AddListener([&] { events.push_back("click"); });
  std::string error;
  EXPECT_TRUE(ClickByPath("Canvas/Menu/Play", &error)) << error;
  // No frame has run since the call, so ClickByPath delivers the whole press, release and click
  // before it returns.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(Selected(), play->gameObject());
  EXPECT_FALSE(play->pressed());
}

TEST_F(ClickByPathTest, SaysWhyAButtonCannotBeClicked) {
  // Each message is the full path that was asked for, followed by the reason. The path is looked
  // up first, then the Button, then whether it is active, then interactable.
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"Canvas/Menu/Missing", "Canvas/Menu/Missing: no such object"},
      {"Elsewhere/Play", "Elsewhere/Play: no such object"},
      {"Canvas/Menu/Label", "Canvas/Menu/Label: no Button"},
      {"Canvas/Menu", "Canvas/Menu: no Button"},
      {"Canvas/Menu/Hidden", "Canvas/Menu/Hidden: not active"},
      {"Canvas/Menu/Off", "Canvas/Menu/Off: not active"},
      {"Canvas/Menu/Closed/Inner", "Canvas/Menu/Closed/Inner: not active"},
      {"Canvas/Menu/Locked", "Canvas/Menu/Locked: not interactable"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ClickByPath(c.path, &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  // The error string is optional: passing null still reports the failure through the return value.
  EXPECT_FALSE(ClickByPath("Canvas/Menu/Locked", nullptr));
  // Refused clicks leave no trace: no listener has run and nothing was selected.
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_EQ(Selected(), nullptr);
}

}  // namespace
}  // namespace hc
