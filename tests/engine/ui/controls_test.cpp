/*
 * Drives sliders, toggles and scroll views on a canvas, through their setters and through
 * simulated clicks and swipes at screen positions, then checks their values, their layout and who
 * was told. Listeners added in code record into local lists, while bindings set from JSON call the
 * Probe component by its registered name. The scroll tests share a fixture with a row of ten
 * buttons, so one setup shows both where the content lies and which button a click reaches.
 */
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace hc {
namespace {

using testing::UiTest;

// What scene bindings call: records every value it is given.
class Probe : public Component {
 public:
  std::vector<float> volumes;
  std::vector<bool> states;
  void SetVolume(float v) { volumes.push_back(v); }
  void SetState(bool on) { states.push_back(on); }
};

class ControlsTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    // This function hides the base class's one of the same name, so the base set-up has to be
    // called by hand.
    UiTest::SetUpTestSuite();
    TypeBuilder<Probe>("UiProbe")
        .Op("SetVolume", &Probe::SetVolume)
        .Op("SetState", &Probe::SetState)
        .Register();
  }
  // Reads a field the way the scene loader does, with paths resolved among live objects.
  void SetField(Component& c, const char* field, const Json& value) {
    // Paths are looked up by GameObject::Find, so the target "Probe" in a binding reaches the
    // fixture's own probe object.
    FieldContext ctx{[](const std::string& path) { return GameObject::Find(path); }};
    c.type()->FindField(field)->set(&c, value, ctx);
  }

  Canvas* canvas = MakeCanvas("Canvas");
  Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
};

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndRoundsWholeNumbers) {
  auto* slider = Make<Slider>("Volume", canvas, {{100, 100}, {500, 140}});
  slider->minValue = 0;
  slider->maxValue = 10;
  // With whole numbers a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values
  // beyond the ends stop there, so 15 gives 10 and -3 gives 0.
  const struct {
    bool whole;
    float set, got;
  } cases[] = {{false, 15, 10}, {false, -3, 0},  {false, 2.5f, 2.5f}, {true, 2.5f, 2},
               {true, 3.5f, 4}, {true, 7.4f, 7}, {true, 12, 10}};
  for (const auto& c : cases) {
    slider->wholeNumbers = c.whole;
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.got) << c.set << (c.whole ? " whole" : "");
  }
}

TEST_F(ControlsTest, SliderNotifiesChangesMadeAfterAListenerIsAdded) {
  auto* slider = Make<Slider>("Volume", canvas, {{100, 100}, {500, 140}});
  SetField(*slider, "onValueChanged",
           Json::parse(R"([{"target": "Probe", "type": "UiProbe", "op": "SetVolume"},
                           {"target": "Probe", "type": "UiProbe", "op": "SetVolume", "arg": 0.5}])"));
  std::vector<float> heard;
  // A menu sets the stored value first, then listens: its own handler is not called for it.
  slider->setValue(0.7f);
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider->setValue(0.7f);  // unchanged: nothing
  slider->setValue(0.2f);
  // Stores the value without telling anyone, so neither list below contains 0.9.
  slider->SetValueWithoutNotify(0.9f);
  EXPECT_EQ(heard, std::vector<float>{0.2f});
  // Bindings ran from the start; one without an argument gets the value, one with keeps its own.
  EXPECT_EQ(probe->volumes, (std::vector<float>{0.7f, 0.5f, 0.2f, 0.5f}));

  // Removes the listeners added in code but not the bindings: the next change leaves heard at one
  // entry and adds two to the probe's four.
  slider->onValueChanged.RemoveAllListeners();
  slider->setValue(0.1f);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(probe->volumes.size(), 6u);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
  // The slider runs from x = 100 to 500, so a pointer at 200 gives (200 - 100) / 400 = 0.25, one
  // at 400 gives 0.75, and one at 900 stops at 1.
  auto* slider = Make<Slider>("Volume", canvas, {{100, 100}, {500, 140}});
  slider->fillRect = Make<RectLayout>("Fill", slider, {});
  slider->handleRect = Make<RectLayout>("Handle", slider, {});
  Make<Image>("Background", slider, {{0, 0}, {400, 40}});
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  ClickAt({200, 120});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Swipe({200, 120}, {400, 120}, 0.2f);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // Fill and handle are placed by anchors, which are fractions of the slider's width and so equal
  // the value.
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.75f, 1e-4f);
  EXPECT_NEAR(slider->handleRect->anchorMin.x, 0.75f, 1e-4f);
  EXPECT_FALSE(heard.empty());
  Swipe({400, 120}, {900, 120}, 0.2f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);

  slider->interactable = false;
  ClickAt({200, 120});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  auto* toggle = Make<Toggle>("Music", canvas, {{100, 100}, {140, 140}});
  auto* mark = Make<Image>("Checkmark", toggle, {{0, 0}, {40, 40}});
  toggle->graphic = mark;
  SetField(*toggle, "onValueChanged",
           Json::parse(R"([{"target": "Probe", "type": "UiProbe", "op": "SetState"}])"));
  ClickAt({120, 120});
  // A new toggle is on, so the first click switches it off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  // The mark is switched off but the toggle's own area still takes the click.
  Make<Image>("Background", toggle, {{0, 0}, {40, 40}})
      ->gameObject()
      ->transform()
      ->SetAsFirstSibling();
  ClickAt({120, 120});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  toggle->interactable = false;
  ClickAt({120, 120});
  EXPECT_FALSE(toggle->isOn());
  // Only the two effective clicks are heard: the silent change and the click on the toggle that is
  // not interactable add nothing.
  EXPECT_EQ(probe->states, (std::vector<bool>{false, true}));
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> heard(3);
  for (int i = 0; i < 3; ++i) {
    Toggle* t = Make<Toggle>("T" + std::to_string(i), canvas, {});
    // Set silently, and before the group and the listener are attached, so the set-up leaves no
    // trace in heard.
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    t->onValueChanged.AddListener([&heard, i](bool on) { heard[i].push_back(on); });
    toggles.push_back(t);
  }
  toggles[1]->setIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  // Switching the second toggle on makes the group switch the first one off, and its listener
  // hears that. The third was off already and hears nothing.
  EXPECT_EQ(heard[0], std::vector<bool>{false});
  EXPECT_EQ(heard[1], std::vector<bool>{true});
  EXPECT_TRUE(heard[2].empty());

  // The last one on stays on unless the group allows none.
  toggles[1]->setIsOn(false);
  EXPECT_TRUE(toggles[1]->isOn());
  group->allowSwitchOff = true;
  toggles[1]->setIsOn(false);
  EXPECT_FALSE(toggles[1]->isOn());
  // The refused attempt to switch off was not announced; only the one the group allowed was.
  EXPECT_EQ(heard[1], (std::vector<bool>{true, false}));
}

class ScrollTest : public ControlsTest {
 protected:
  // A 400-pixel viewport over content of ten 100-pixel buttons: 1000 wide, 600 hidden.
  ScrollTest() {
    scroll = Make<ScrollRect>("Levels", canvas, {{100, 100}, {500, 300}});
    Make<Image>("Viewport", scroll, {{0, 0}, {400, 200}});
    RectLayout* content = Make<RectLayout>("Content", scroll, {});
    // Anchored to the left edge and stretched over the full height, so the width comes from the
    // layout group, which fits it to the buttons.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->sizeDelta = {0, 0};
    content->gameObject()->AddComponent<HorizontalLayoutGroup>()->fitContentWidth = true;
    scroll->content = content;
    for (int i = 1; i <= 10; ++i) {
      // The number is also the object's name, by which a later test finds the button again.
      auto* b = Make<Button>(std::to_string(i), content, {{0, 0}, {100, 100}});
      b->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
  }
  // The content's left edge in screen pixels: 100 when unscrolled, and smaller as the content
  // moves left.
  float ContentLeft() const { return scroll->content->ScreenRect().min.x; }

  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, NormalisedPositionIsClampedAndMovesTheContent) {
  // The left edge is 100 - position * 600, as 600 pixels are hidden: 0.5 gives -200 and 1 gives
  // -500. Positions outside 0 to 1 are clamped first.
  const struct {
    float set, got, left;
  } cases[] = {{0.5f, 0.5f, -200}, {1.7f, 1, -500}, {-2, 0, 100}, {0.6f, 0.6f, -260}};
  for (const auto& c : cases) {
    scroll->setHorizontalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.got, 1e-5f) << c.set;
    EXPECT_NEAR(ContentLeft(), c.left, 1e-3f) << c.set;
  }
  // Screen pixels and reference pixels differ at another screen size.
  Input::Current().SetScreenSize(1920, 1080);
  scroll->setHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
  // At this size the canvas is scaled by 1.5, so the unscrolled edge is at 150 and 900 pixels are
  // hidden: 150 - 225 = -75.
  EXPECT_NEAR(ContentLeft(), 150 - 0.25f * 900, 1e-3f);
}

TEST_F(ScrollTest, ContentThatFitsDoesNotScroll) {
  // Four buttons stay active, 400 pixels in a 400-pixel viewport. Nothing is hidden, so any
  // position asked for comes out as 0.
  for (int i = 5; i <= 10; ++i)
    scroll->content->transform()->Find(std::to_string(i))->gameObject()->SetActive(false);
  scroll->setHorizontalNormalizedPosition(0.8f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(ContentLeft(), 100.0f);
}

TEST_F(ScrollTest, DraggingScrollsInsteadOfClickingAndStopsAtTheEnds) {
  ClickAt({150, 200});
  EXPECT_EQ(clicked, std::vector<int>{1});

  clicked.clear();
  // The content follows the pointer by 200 pixels, from 100 to -100, and the button under the
  // pointer must not count this as a click.
  Swipe({450, 200}, {250, 200}, 0.2f);
  EXPECT_TRUE(clicked.empty());
  EXPECT_NEAR(ContentLeft(), -100, 1e-3f);

  // 300 pixels to the right would put the edge at 200; it stops at 100, the start.
  Swipe({150, 200}, {450, 200}, 0.2f);
  EXPECT_NEAR(ContentLeft(), 100, 1e-3f);
  // Three swipes of 300 pixels make 900, more than the 600 hidden, so the content stops at its
  // end.
  Swipe({450, 200}, {150, 200}, 0.2f);
  Swipe({450, 200}, {150, 200}, 0.2f);
  Swipe({450, 200}, {150, 200}, 0.2f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsNotHit) {
  // Button 6 lies at 600..700, right of the viewport (which ends at 500) and over empty screen.
  ClickAt({650, 200});
  EXPECT_TRUE(clicked.empty());
  // Scrolled to the end, buttons 7 to 10 show; 6 lies left of the viewport.
  scroll->setHorizontalNormalizedPosition(1.0f);
  // The content now starts at -500, so button 6 covers 0 to 100 and is cut off by the viewport,
  // while button 7 covers 100 to 200 and takes the second click.
  ClickAt({50, 200});
  ClickAt({150, 200});
  EXPECT_EQ(clicked, std::vector<int>{7});
}

}  // namespace
}  // namespace hc
