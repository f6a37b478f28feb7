/*
 * Tests the main menu, the loading screen and the splash by watching which scene is active and
 * what they leave in the preferences. The menu stores the chosen mode, and the loading screen
 * later reads it back to know which scene to open, so the preferences link the two. The fixture
 * writes empty scenes to a temporary folder, clears the preferences and starts in the main menu. A
 * screen is created and given its fields before the first frame, since it sets itself up on that
 * frame; scene requests also need frames to take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/global_prefs.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/scene_loading.h"
#include "game/game_types.h"
#include "kits/sound/sound_kit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A build list of empty scenes, so that scene requests can be watched.
class FrontEnd : public ::testing::Test {
 protected:
  FrontEnd() {
    RegisterGameTypes();
    root = temp.Path();
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources");
    // The order matters: the splash opens position 1, which is 5_MainScene here. 2_CargoMissions
    // is offered by the menu but is not in this list.
    std::vector<std::string> names = {"0_Splash", "5_MainScene", "3_LevelSelection", "4_Loading", "6_FreeMode", "1_CityMissions"};
    for (const auto& n : names) std::ofstream(root / "scenes" / (n + ".json")) << R"({"objects": []})";
    hc::Assets::SetRoot(root);
    hc::BuildList::Set(names);
    hc::Prefs::Close();
    // Stored values can outlast a test, so they are cleared; a leftover mode would defeat the test
    // that expects none.
    hc::Prefs::DeleteAll();
    hc::SceneManager::LoadSceneNow("5_MainScene");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0f);
  }

  // The slider is attached after the component is added, so tests run a frame before relying on
  // it.
  MainMenu* Menu() {
    auto* go = hc::GameObject::Create("Menu");
    auto* menu = go->AddComponent<MainMenu>();
    menu->sfxVolume = hc::GameObject::Create("Volume")->AddComponent<hc::Slider>();
    menu->Modes = {{"1_CityMissions", 10}, {"2_CargoMissions", 8}};
    return menu;
  }

  hc::testing::TempFolder temp;
  fs::path root;
  hc::Engine engine;
};

TEST_F(FrontEnd, ChoosingAModeStoresItAndOpensLevelSelection) {
  MainMenu* menu = Menu();
  Frames(1);
  menu->PlayGame(5);  // out of range: only the sound
  Frames(1);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "5_MainScene");
  // This menu is pressed before its first frame, so choosing a mode must not depend on the
  // start-up work.
  Menu()->PlayGame(0);
  Frames(1);
  EXPECT_EQ(hc::Prefs::GetString("Mode"), "1_CityMissions");
  // The level count comes from the same Modes entry as the name: entry 0 holds 10.
  EXPECT_EQ(hc::Prefs::GetInt("MaxLevels"), 10);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "3_LevelSelection");
}

TEST_F(FrontEnd, FreeRoamGoesStraightToLoadingWithLevelOne) {
  // A level left over from an earlier game must not carry into free roam, which resets it to 1.
  GlobalPrefs::setLevelNo(4);
  MainMenu* menu = Menu();
  Frames(1);
  menu->PlayFreeMode();
  Frames(1);
  EXPECT_EQ(hc::Prefs::GetString("Mode"), "6_FreeMode");
  EXPECT_EQ(GlobalPrefs::LevelNo(), 1);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "4_Loading");
}

TEST_F(FrontEnd, TogglesAndTheVolumeSlider) {
  GlobalPrefs::setGameVolume(0.4f);
  MainMenu* menu = Menu();
  Frames(1);
  EXPECT_FLOAT_EQ(menu->sfxVolume->value(), 0.4f);
  // Filling in the slider at start must not write a different volume back to the preferences.
  EXPECT_FLOAT_EQ(GlobalPrefs::GameVolume(), 0.4f);
  menu->MusicToggle();
  EXPECT_FLOAT_EQ(GlobalPrefs::MusicVolume(), 0.0f);
  menu->MusicToggle();
  // Turning music on again sets 0.7, the same level as on a first run.
  EXPECT_FLOAT_EQ(GlobalPrefs::MusicVolume(), 0.7f);
  // Moving the slider changes the listener and the stored volume at once, with no frame in
  // between.
  menu->sfxVolume->setValue(0);
  EXPECT_FLOAT_EQ(hc::AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(GlobalPrefs::GameVolume(), 0.0f);
}

// The toggles say what they are, are heard at once, and keep their state on the next visit.
TEST_F(FrontEnd, TogglesShowTheirStateActAtOnceAndAreKeptWithinARun) {
  MainMenu* menu = Menu();
  menu->musicLabel = hc::GameObject::Create("MusicLabel")->AddComponent<hc::Text>();
  menu->soundLabel = hc::GameObject::Create("SoundLabel")->AddComponent<hc::Text>();
  Frames(1);
  EXPECT_EQ(menu->musicLabel->text, "Music: on");
  menu->MusicToggle();
  menu->SoundToggle();
  EXPECT_EQ(menu->musicLabel->text, "Music: off");
  EXPECT_EQ(menu->soundLabel->text, "Sound: off");
  EXPECT_FLOAT_EQ(hc::sound::SoundKit::globalMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(hc::sound::SoundKit::globalSoundVolume(), 0.0f);
  // The menu again, in the same run: still off, and one press turns music back on.
  hc::SceneManager::LoadSceneNow("5_MainScene");
  MainMenu* again = Menu();
  // Only the music label is supplied; labels are optional, as the tests that toggle without any
  // show.
  again->musicLabel = hc::GameObject::Create("MusicLabel")->AddComponent<hc::Text>();
  Frames(1);
  EXPECT_EQ(again->musicLabel->text, "Music: off");
  // The press must turn music on, which works only if the new menu takes its state from the
  // earlier toggle and not from a default.
  again->MusicToggle();
  EXPECT_FLOAT_EQ(GlobalPrefs::MusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(hc::sound::SoundKit::globalMusicVolume(), 0.7f);
}

TEST_F(FrontEnd, RewardGatedModeStaysUnlocked) {
  MainMenu* menu = Menu();
  menu->CargoModeImg = hc::GameObject::Create("Lock")->AddComponent<hc::Button>();
  Frames(1);
  menu->afterModeReward();
  EXPECT_FALSE(menu->CargoModeImg->gameObject()->activeSelf());
  // The lock object belongs to this scene, while the stored 1 is what a later visit can read.
  EXPECT_EQ(hc::Prefs::GetInt("ModeChecker"), 1);
}

class LoadingScreen : public FrontEnd {
 protected:
  Loading* Screen(float speed) {
    auto* go = hc::GameObject::Create("Loading");
    auto* bar = hc::GameObject::Create("Bar")->AddComponent<hc::Image>();
    auto* loading = go->AddComponent<Loading>();
    loading->imgLoadingFill = bar;
    loading->fillSpeed = speed;
    return loading;
  }
};

TEST_F(LoadingScreen, WaitsForItsBarAtTheDefaultSpeed) {
  hc::Prefs::SetString("Mode", "1_CityMissions");
  hc::Time::setTimeScale(0.001f);  // left paused by the previous scene
  Screen(0.1f);
  // At 0.1 per second the bar needs 10 s. After 540 frames it is about 0.9 full, and the 60 frames
  // below complete it.
  Frames(60 * 9);
  EXPECT_EQ(hc::Time::timeScale(), 1.0f);
  // The screen was put into the main menu scene, so this name means that nothing has opened yet.
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "5_MainScene");
  Frames(60);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "1_CityMissions");
}

TEST_F(LoadingScreen, NoModeFallsBackToTheMainMenuAndAFastBarWaitsForTheLoad) {
  // Starting from 4_Loading makes the arrival at 5_MainScene a real change of scene.
  hc::SceneManager::LoadSceneNow("4_Loading");
  Loading* loading = Screen(1000);
  Frames(1);
  EXPECT_EQ(loading->sceneName, "5_MainScene");
  // One frame at speed 1000 adds about 16.7, and the fill stops at 1.
  EXPECT_FLOAT_EQ(loading->imgLoadingFill->fillAmount(), 1.0f);
  ASSERT_TRUE(loading->async);
  EXPECT_FALSE(loading->async->allowSceneActivation);  // the load began at the end of that frame
  Frames(2);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "5_MainScene");
}

// A mode that is not built, or whose scene file cannot be built, never leaves the player on the
// loading screen: it is reported and the menu comes back.
TEST_F(LoadingScreen, AModeThatCannotBeOpenedReturnsToTheMainMenu) {
  // The scene is in the build list but its object name is a number, so opening it fails at a later
  // stage than for 9_NotBuilt, which is not listed at all.
  std::ofstream(root / "scenes" / "6_FreeMode.json") << R"({"objects": [{"name": 5}]})";
  for (const char* mode : {"9_NotBuilt", "6_FreeMode"}) {
    SCOPED_TRACE(mode);
    hc::testing::LogCapture log;
    // Each pass goes back to the loading scene, otherwise the second would already start in the
    // main menu.
    hc::SceneManager::LoadSceneNow("4_Loading");
    hc::Prefs::SetString("Mode", mode);
    Screen(1000);
    Frames(4);
    EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "5_MainScene");
    bool reported = false;
    // Other errors may be logged as well, so it is enough that one line mentions the return.
    for (const std::string& line : log.errors()) reported |= line.find("back to the main menu") != std::string::npos;
    EXPECT_TRUE(reported);
  }
}

TEST_F(LoadingScreen, SplashOpensBuildPositionOneOnceItsBarIsFullAndNeverWithNoSpeed) {
  for (float speed : {0.0f, 1.0f}) {
    hc::SceneManager::LoadSceneNow("0_Splash");
    auto* splash = hc::GameObject::Create("Splash")->AddComponent<loadingStart>();
    splash->fillBar = hc::GameObject::Create("Bar")->AddComponent<hc::Image>();
    // The bar starts empty, so only fillSpeed can fill it: speed 1 takes a second of the two
    // simulated, speed 0 never gets there.
    splash->fillBar->setFillAmount(0);
    splash->fillSpeed = speed;
    Frames(120);
    EXPECT_EQ(hc::SceneManager::ActiveSceneName(), speed > 0 ? "5_MainScene" : "0_Splash");
  }
}

}  // namespace
