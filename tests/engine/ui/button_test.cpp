/*
 * Checks when a button passes a click on to its listeners: only while it is interactable, enabled
 * and on an active object, and only to listeners still registered. Each test gets a fresh engine,
 * object and button from the fixture's member initialisers, which run in the order they are
 * declared.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_types.h"

namespace hc {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiTypes(); }

  Engine engine;
  GameObject* go = GameObject::Create("PlayButton");
  Button* button = go->AddComponent<Button>();
  int clicks = 0;
};

TEST_F(ButtonTest, AClickRaisesOnClickOnlyWhenInteractableAndActive) {
  button->onClick.AddListener([this] { ++clicks; });
  struct Case {
    const char* what;
    bool interactable, enabled, objectActive;
    int clicks;
  };
  const Case cases[] = {
      {"interactable and active", true, true, true, 1},
      {"not interactable", false, true, true, 0},
      {"component disabled", true, false, true, 0},
      {"object inactive", true, true, false, 0},
  };
  // Each row sets all three switches and the counter anew, so no row depends on the one before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    go->SetActive(c.objectActive);
    button->Click();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, RemovedListenersHearNoMoreClicks) {
  auto id = button->onClick.AddListener([this] { ++clicks; });
  button->Click();
  button->onClick.RemoveListener(id);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, IsClickableByName) {
  button->onClick.AddListener([this] { ++clicks; });
  // Runs the registered operation by its name, with an empty argument list, and must reach the
  // same listeners as a direct Click.
  CallOperation(*button, "Click", {});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hc
