// The real scenes of assets/, loaded and played through headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/core/core_types.h"
#include "engine/cutscene/cutscene_types.h"
#include "engine/nav/nav_types.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/click_by_path.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "kits/character/character_types.h"
#include "kits/vehicle/vehicle_types.h"
#include "game/mission/game_handler.h"
#include "game/mission/level_button.h"
#include "game/mission/level_manger.h"
#include "kits/ads/ads.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with no stored preferences and a data folder of its own, so progress left by
// one playthrough cannot carry over into the next. The engine is declared last and therefore
// destroyed first, while the temporary folder object still exists.
class RealScenes : public ::testing::Test {
 protected:
  RealScenes() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    hc::RegisterAudioTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterAnimTypes();
    hc::RegisterRenderTypes();
    hc::RegisterCutSceneTypes();
    hc::RegisterNavTypes();
    hc::character::RegisterCharacterTypes();
    hc::vehicle::RegisterVehicleTypes();
    RegisterGameTypes();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    EXPECT_TRUE(hc::BuildList::Load());
    // The folder is chosen before the preferences are closed and emptied, so the clean start
    // applies to this test's folder.
    folder = temp.Path();
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::ads::Ads::UseHouseService();
  }
  // A gameplay scene switches the game's log off; the next test starts with it on.
  ~RealScenes() override {
    hc::log::SetEnabled(true);
  }

  // Steps the engine in simulated time, 60 frames to the second, until the named scene is active;
  // 5 seconds allow at most 300 frames. The check comes before the step, so a scene that is
  // already active costs no frame, and the last return covers a switch made by the final frame.
  bool RunUntilScene(const std::string& name, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (hc::SceneManager::ActiveSceneName() == name) return true;
      engine.Frame(1 / 60.0f);
    }
    return hc::SceneManager::ActiveSceneName() == name;
  }

  // A failed assertion leaves only this helper, not the calling test, which then stops at its next
  // asserted wait for a scene.
  void Click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(hc::ClickByPath(path, &error)) << path << ": " << error;
  }

  hc::testing::TempFolder temp;
  fs::path folder;
  hc::Engine engine;
};

TEST_F(RealScenes, EverySceneOfTheBuildListLoads) {
  for (const auto& name : hc::BuildList::Scenes()) {
    // An empty string means the load succeeded; otherwise the comparison prints the error. The
    // check is not fatal, so one bad scene does not hide the ones after it.
    EXPECT_EQ(hc::SceneManager::LoadSceneNow(name), "") << name;
    engine.Frame(1 / 60.0f);
  }
}

TEST_F(RealScenes, SplashToMenuToLevelSelectionToTheFirstMission) {
  ASSERT_EQ(hc::SceneManager::LoadSceneNow("0_Splash"), "");
  ASSERT_TRUE(RunUntilScene("5_MainScene", 5));
  engine.Frame(1 / 60.0f);
  Click("Canvas/Modes/CityButton");
  ASSERT_TRUE(RunUntilScene("3_LevelSelection", 1));
  engine.Frame(1 / 60.0f);
  engine.Frame(1 / 60.0f);
  ASSERT_TRUE(LevelManger::ins);
  // Copied now, because the comparison comes two scene changes later.
  const int listed = LevelManger::ins->TotalLevels;
  EXPECT_TRUE(fs::exists(folder / "1_CityMissions.dat"));
  Click("Canvas/LevelList/Content/1");
  ASSERT_TRUE(RunUntilScene("4_Loading", 1));
  // The loading scene gets up to 720 frames, against 60 for the switches that follow a click.
  ASSERT_TRUE(RunUntilScene("1_CityMissions", 12));
  EXPECT_EQ(hc::Prefs::GetInt("CurrentLevel"), 1);
  EXPECT_TRUE(LevelManger::ins);
  // The menu's level count for the mode is the number of levels its scene holds.
  ASSERT_TRUE(GameHandler::ins);
  EXPECT_EQ(static_cast<int>(GameHandler::ins->levels.size()), listed);
}

TEST_F(RealScenes, FreeRoamSkipsLevelSelection) {
  ASSERT_EQ(hc::SceneManager::LoadSceneNow("5_MainScene"), "");
  engine.Frame(1 / 60.0f);
  Click("Canvas/Modes/FreeRoamButton");
  ASSERT_TRUE(RunUntilScene("4_Loading", 1));
  ASSERT_TRUE(RunUntilScene("6_FreeMode", 12));
  // Level 1 is stored although no level button was clicked.
  EXPECT_EQ(hc::Prefs::GetInt("CurrentLevel"), 1);
}

}  // namespace
