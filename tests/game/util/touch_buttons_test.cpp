/*
 * Tests the on-screen buttons and the fill bar with a fixture that registers the types and steps
 * an engine at 60 frames a second. The button test reads static references that follow the newest
 * instance; the bar test clicks a button and watches the fill change over the frames that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"
#include "game/util/button_down.h"
#include "game/util/button_up.h"
#include "game/util/filling.h"
#include "game/util/util_types.h"
#include "tests/support/configured_component.h"

namespace {

using hc::GameObject;

class TouchButtons : public ::testing::Test {
 protected:
  TouchButtons() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    RegisterUtilTypes();
  }
  // The time scale is static, so the tiny value set by the bar test would otherwise carry over
  // into later tests.
  ~TouchButtons() override { hc::Time::setTimeScale(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }

  hc::Engine engine;
};

TEST_F(TouchButtons, TheLastCreatedIsPublishedAndAPointerHoldsItDown) {
  GameObject::Create("OldUp")->AddComponent<ButtonUp>();
  auto* up = GameObject::Create("Up")->AddComponent<ButtonUp>();
  auto* down = GameObject::Create("Down")->AddComponent<ButtonDown>();
  EXPECT_EQ(ButtonUp::instanup.get(), up);
  EXPECT_EQ(ButtonDown::instandown.get(), down);
  up->OnPointerDown({});
  EXPECT_TRUE(ButtonUp::instanup->buttonPressed);
  EXPECT_FALSE(down->buttonPressed);
  up->OnPointerUp({});
  EXPECT_FALSE(up->buttonPressed);
  engine.DestroyImmediate(up->gameObject());
  EXPECT_FALSE(ButtonUp::instanup) << "a destroyed button is not read";
}

TEST_F(TouchButtons, AFillingBarMovesToItsAmountOnEachClickAlsoWhilePaused) {
  GameObject* go = GameObject::Create("PowerButton");
  auto* button = go->AddComponent<hc::Button>();
  auto* bar = GameObject::Create("Bar")->AddComponent<hc::Image>();
  bar->setFillAmount(0.2f);
  auto* filling = hc::testing::AddConfigured<Filling>(engine, go, [&](Filling& f) {
    f.btn = button;
    f.fillImage = bar;
    f.amountTOAdd = 1;
    f.time = 0.5f;
  });
  hc::Time::setTimeScale(0.001f);
  button->Click();
  // Sixteen frames are 0.27 s of the 0.5 s move, so the fill is near 0.2 + 0.8 * 0.53 = 0.63. On
  // scaled time it would hardly have left 0.2.
  Frames(16);
  EXPECT_NEAR(bar->fillAmount(), 0.6f, 0.04f) << "half way in a quarter second of real time";
  Frames(20);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);

  // With the amount at 0, a click that got through would empty the bar; 40 frames (0.67 s) outlast
  // the 0.5 s move.
  filling->amountTOAdd = 0;
  filling->setEnabled(false);
  button->Click();
  Frames(40);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "a disabled bar does not listen";
  filling->setEnabled(true);
  button->Click();
  Frames(40);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

}  // namespace
