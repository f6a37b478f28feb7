/*
 * Checks the level-selection screen from saved progress through to the press of a level button.
 * The fixture writes two empty scenes, then Open builds a scroll list and a hidden button template
 * by hand and wakes the store, which fills the list with one button per level. The tests look
 * these buttons up by level number and compare their parts with the progress, either fresh or
 * saved to disk before Open. Saving first matters, since the store reads the file as it wakes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_types.h"
#include "engine/core/core_types.h"
#include "game/game_types.h"
#include "game/mission/level_button.h"
#include "game/mission/level_manger.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A level-selection screen built in code: a scroll list of buttons made from a template with a
// lock, a number label, three stars and a current-level marker.
class LevelSelection : public ::testing::Test {
 protected:
  LevelSelection() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    RegisterGameTypes();
    folder = temp.Path();
    fs::create_directories(folder / "scenes");
    // The two scenes hold no objects, so whatever a test finds on the screen was put there by
    // Open.
    for (const char* n : {"3_LevelSelection", "4_Loading"})
      std::ofstream(folder / "scenes" / (std::string(n) + ".json")) << R"({"objects": []})";
    hc::Assets::SetRoot(folder);
    hc::BuildList::Set({"3_LevelSelection", "4_Loading"});
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::Prefs::SetString("Mode", "1_CityMissions");
    hc::Prefs::SetInt("MaxLevels", 10);
    hc::SceneManager::LoadSceneNow("3_LevelSelection");
  }

  hc::GameObject* Child(hc::GameObject* parent, const std::string& name, bool active) {
    auto* go = hc::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
  }

  // Builds the screen; the store wakes last, as it reads the others.
  LevelManger* Open() {
    auto* canvas = hc::GameObject::Create("Canvas");
    canvas->AddComponent<hc::Canvas>();
    auto* viewport = Child(canvas, "Viewport", true)->AddComponent<hc::RectLayout>();
    viewport->sizeDelta = {1000, 200};
    auto* content = Child(viewport->gameObject(), "Content", true)->AddComponent<hc::RectLayout>();
    content->sizeDelta = {3000, 200};
    // The holder is inactive but the icon's own flag is on, so the template stays hidden while a
    // copy placed under Content can show.
    auto* templates = Child(canvas, "Templates", false);
    auto* icon = Child(templates, "LevelIcon", true);
    auto* button = icon->AddComponent<hc::Button>();
    // The template starts in the locked look: not pressable, lock shown, number, stars and marker
    // hidden. An open level therefore has to have each of these parts switched by the store.
    button->interactable = false;
    auto* levels = icon->AddComponent<Levels>();
    levels->btn = button;
    levels->LevelNo = {Child(icon, "Number", false)->AddComponent<hc::Text>()};
    for (int i = 0; i < 3; ++i) levels->Stars.emplace_back(Child(icon, "Star" + std::to_string(i), false));
    levels->CurrentLevel = Child(icon, "Current", false);
    levels->LockIcon = Child(icon, "Lock", true);

    auto* storeObject = hc::GameObject::Create("LevelManager");
    // The object stays inactive while its fields are filled. Adding the store to an active object
    // would let it wake before it had a template or a parent for the buttons.
    storeObject->SetActive(false);
    auto* scroll = storeObject->AddComponent<hc::ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    auto* store = storeObject->AddComponent<LevelManger>();
    store->parentFirst = content->transform();
    store->IconTemplate = icon;
    store->zigzag = true;
    // This is the fixed part of the scroll position that the scrolling test expects.
    store->offset = 0.05f;
    storeObject->SetActive(true);
    engine.Frame(1 / 60.0f);
    return store;
  }
  Levels* Button(int n) {
    // Buttons are named by their level number, counted from 1. The lookup result is used directly,
    // so n must be a level that the list holds.
    return hc::GameObject::Find("Canvas/Viewport/Content/" + std::to_string(n))->GetComponent<Levels>();
  }

  hc::testing::TempFolder temp;
  fs::path folder;
  hc::Engine engine;
};

TEST_F(LevelSelection, FreshModeShowsLevelOneUnlockedWithTheMarkerAndTheRestLocked) {
  Open();
  // Only n = 1 is open in a fresh mode, so every expectation compares a part with n == 1, and the
  // lock with its opposite.
  for (int n = 1; n <= 10; ++n) {
    Levels* b = Button(n);
    ASSERT_NE(b, nullptr) << n;
    EXPECT_EQ(b->Unlock, n == 1);
    EXPECT_EQ(b->btn->interactable, n == 1);
    EXPECT_EQ(b->LockIcon->activeSelf(), n != 1);
    EXPECT_EQ(b->LevelNo[0]->gameObject()->activeSelf(), n == 1);
    EXPECT_EQ(b->CurrentLevel->activeSelf(), n == 1);
    EXPECT_FALSE(b->Stars[0]->activeSelf());
  }
}

TEST_F(LevelSelection, CompletedLevelsShowTheirStarsAndTheListScrolls) {
  ASSERT_TRUE(SaveLevelData(folder / "1_CityMissions.dat",
                            LevelData({3, 3, 1, 0, 0, 0, 0, 0, 0, 0}, 0,
                                      {true, true, true, true, false, false, false, false, false, false}, false)));
  LevelManger* store = Open();
  for (int n = 1; n <= 3; ++n) {
    int shown = 0;
    // Each active star adds one, so the sum is the number shown: 3 for levels 1 and 2, and 1 for
    // level 3.
    for (auto& star : Button(n)->Stars) shown += star->activeSelf();
    EXPECT_EQ(shown, n == 3 ? 1 : 3) << n;
  }
  // Four levels are open and the fourth has no stars yet, which makes it the current one.
  EXPECT_TRUE(Button(4)->CurrentLevel->activeSelf());
  EXPECT_FALSE(Button(4)->Stars[0]->activeSelf());
  // Three of ten levels lie before the current one, so the position is 0.05 + 3/10 = 0.35.
  EXPECT_NEAR(store->scrollRect->horizontalNormalizedPosition(), 0.05f + 3.0f / 10.0f, 1e-4);
}

TEST_F(LevelSelection, PressingALevelStoresItAndOpensLoading) {
  Open();
  // Play is called directly, not through a click, so the button's interactable flag has no part in
  // this and any level number serves.
  Button(7)->Play();
  // The active scene is checked only after a frame, which lets the requested change take place.
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(hc::Prefs::GetInt("CurrentLevel"), 7);
  EXPECT_EQ(hc::Prefs::GetInt("Complete"), 7);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "4_Loading");
  EXPECT_TRUE(LevelManger::ins);  // the store outlives its screen
}

}  // namespace
