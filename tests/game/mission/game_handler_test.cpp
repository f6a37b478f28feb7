/*
 * Plays missions through GameHandler in scenes built in code and checks the coins, labels, events,
 * ads and stored progress that result. Scene() fills in a handler while its object is inactive;
 * activating the object sets the level up, and Seconds() then steps the engine so that delayed
 * payments, count-ups and scene loads can happen. Preferences, the data folder, the assets root
 * and the ad service are reached through static functions, so the constructor sets them up for
 * each test before a handler exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/global_event.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_types.h"
#include "game/core/global_prefs.h"
#include "game/game_types.h"
#include "game/mission/game_handler.h"
#include "game/mission/level_manger.h"
#include "kits/ads/ads.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A gameplay scene built in code: two or three levels with start markers, two characters, a HUD
// canvas and the two coin labels.
class MissionController : public ::testing::Test {
 protected:
  MissionController() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    hc::RegisterAudioTypes();
    RegisterGameTypes();
    folder = temp.Path();
    fs::create_directories(folder / "scenes");
    // The scenes are real files with no objects in them, so that LoadSceneNow and the loads behind
    // NextLevel have something to open. Both names must also be in the build list set below.
    for (const char* n : {"3_LevelSelection", "1_CityMissions"})
      std::ofstream(folder / "scenes" / (std::string(n) + ".json")) << R"({"objects": []})";
    hc::Assets::SetRoot(folder);
    hc::BuildList::Set({"3_LevelSelection", "1_CityMissions"});
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::SceneManager::LoadSceneNow("1_CityMissions");
    // The house service keeps a list of the requests made and the state of its overlay, which the
    // ad tests read back.
    house = &hc::ads::Ads::UseHouseService();
    house->Initialize();
    // Events are fetched by name and may have been raised before, so the tests compare
    // raiseCount() with a figure taken earlier, not with a fixed number.
    success = hc::GlobalEvent::Get("test-success");
    gameStart = hc::GlobalEvent::Get("test-start");
  }
  ~MissionController() override {
    hc::log::SetEnabled(true);
  }

  // Returns a handler that has already set its level up. The object stays inactive until all
  // fields are filled, because activation is what makes the handler read the lists; moving
  // SetActive(true) up would start it with no levels or characters. Anything a test must set
  // before that point calls for a hand-built handler.
  GameHandler* Scene(int levelCount, bool intro = false) {
    auto* go = hc::GameObject::Create("GameHandler");
    go->SetActive(false);
    auto* handler = go->AddComponent<GameHandler>();
    handler->levels.clear();
    for (int i = 0; i < levelCount; ++i) {
      auto* level = hc::GameObject::Create("Level" + std::to_string(i + 1));
      auto* marker = hc::GameObject::Create("Start");
      marker->transform()->SetParent(level->transform());
      // Each level gets its own start point, x = 10 for the first and 20 for the second, so the
      // character's position tells which marker was used.
      marker->transform()->setPosition({10.0f * (i + 1), 0, 5});
      // Levels and characters start switched off, so that one found active was switched on by the
      // handler.
      level->SetActive(false);
      GameHandler::Levels record;
      record.levelPrefab = level;
      // A level with a TimeLine is held back until AfterTimeLine is called; without one it starts
      // on activation.
      if (intro) {
        auto* cut = hc::GameObject::Create("Intro");
        cut->SetActive(false);
        record.TimeLine = cut;
      }
      handler->levels.push_back(record);
    }
    for (int i = 0; i < 2; ++i) {
      auto* hero = hc::GameObject::Create("Hero" + std::to_string(i));
      hero->SetActive(false);
      handler->player.push_back({hero});
    }
    handler->canvasHUD = hc::GameObject::Create("HUD")->AddComponent<hc::Canvas>();
    handler->txtLevelCompleteTotalCoins = hc::GameObject::Create("WinCoins")->AddComponent<hc::Text>();
    handler->txtLevelFailTotalCoins = hc::GameObject::Create("FailCoins")->AddComponent<hc::Text>();
    handler->eventSuccess = success;
    handler->eventGameStart = gameStart;
    go->SetActive(true);
    return handler;
  }

  // Steps whole frames of a sixtieth of a second and drops a remainder: 0.1 gives 6 frames and
  // 0.05 gives 3. The checks therefore leave some room around each delay.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1 / 60.0f);
  }

  // Declared before the engine, and so destroyed after it: the folder is still there while the
  // engine shuts down.
  hc::testing::TempFolder temp;
  fs::path folder;
  hc::Engine engine;
  hc::ads::HouseAdService* house;
  hc::GlobalEvent* success;
  hc::GlobalEvent* gameStart;
};

TEST_F(MissionController, FreshInstallSetsLevelOneUpWithTheFirstCharacter) {
  auto starts = gameStart->raiseCount();
  GameHandler* h = Scene(2);
  // levelNo counts from 0, whereas the stored level number counts from 1: a stored 2 is index 1.
  EXPECT_EQ(h->levelNo, 0);
  EXPECT_TRUE(h->levels[0].levelPrefab->activeSelf());
  EXPECT_FALSE(h->levels[1].levelPrefab->activeSelf());
  hc::GameObject* hero = h->player[0].player.get();
  EXPECT_TRUE(hero->activeInHierarchy());
  EXPECT_EQ(hero->transform()->position(), hc::Vec3(10, 0, 5));
  EXPECT_EQ(gameStart->raiseCount(), starts + 1);
}

// Built by hand because the inventory and the checker have to be in place before the handler is
// activated, which is when it passes the one to the other.
TEST_F(MissionController, TheChosenCharactersInventoryGoesToTheEquippedItemChecker) {
  auto* checker = hc::GameObject::Create("Checker")->AddComponent<hc::character::EquippedItemChecker>();
  auto* go = hc::GameObject::Create("GameHandler");
  go->SetActive(false);
  auto* h = go->AddComponent<GameHandler>();
  auto* level = hc::GameObject::Create("Level1");
  hc::GameObject::Create("Start")->transform()->SetParent(level->transform());
  level->SetActive(false);
  GameHandler::Levels record;
  record.levelPrefab = level;
  h->levels = {record};
  auto* hero = hc::GameObject::Create("Hero");
  hero->SetActive(false);
  auto* inventory = hero->AddComponent<hc::character::ItemManager>();
  h->player = {{hero}};
  h->equippedItemChecker = checker;
  go->SetActive(true);
  EXPECT_EQ(h->itemManager.get(), inventory);
  EXPECT_EQ(checker->itemManager.get(), inventory);
}

TEST_F(MissionController, StoredValuesOutsideTheListsFallBackToTheFirstEntry) {
  // Both values lie past the end of the lists, which hold two levels and two characters. They must
  // be caught before they are used as an index.
  GlobalPrefs::setLevelNo(9);
  GlobalPrefs::setSelectedCar(5);
  GameHandler* h = Scene(2);
  EXPECT_EQ(h->levelNo, 0);
  EXPECT_EQ(h->playerId, 0);
  EXPECT_TRUE(h->player[0].player->activeSelf());
}

TEST_F(MissionController, SuccessPaysFiveHundredAndBothLabelsShowIt) {
  GameHandler* h = Scene(2);
  auto before = success->raiseCount();
  Seconds(0.1f);
  // The argument is a delay in seconds. After 0.9 seconds nothing has been paid; after 1.1 the
  // coins and the success event have both come.
  h->LevelUP(1);
  Seconds(0.9f);
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 0);
  Seconds(0.2f);
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 500);
  EXPECT_EQ(success->raiseCount(), before + 1);
  EXPECT_FALSE(h->canvasHUD->enabled());
  // The labels count up to the new total after the payment, so they are read only once that has
  // had time to finish.
  Seconds(3.1f);
  EXPECT_EQ(h->txtLevelCompleteTotalCoins->text, "500");
  EXPECT_EQ(h->txtLevelFailTotalCoins->text, "500");
}

TEST_F(MissionController, AWinAtTheMostCoinsKeepsTheMostCoins) {
  // This is the largest signed 32-bit value, so adding the 500 of a win, or the reward after it,
  // would overflow. The total has to stop there instead.
  GlobalPrefs::setTotalCoins(2147483647);
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->LevelUP(0);
  Seconds(3.5f);
  h->DoubleReward();
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 2147483647);
}

TEST_F(MissionController, ALevelEndsOnceSoThatAWinIsPaidOnceAndItsCountdownStops) {
  GameHandler* h = Scene(2);
  // A countdown of one second is left running when the level is won. Had it gone on, it would end
  // within the three seconds below and fail a level already won.
  h->timeRemaining = 1;
  h->timerIsRunning = true;
  auto before = success->raiseCount();
  Seconds(0.1f);
  h->LevelUP(0);
  Seconds(0.1f);
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 500);
  EXPECT_FALSE(h->timerIsRunning);
  // Once levelEnded is set, neither another win nor a failure has an effect: the total stays at
  // 500, the event is not raised again and the fail count stays 0.
  h->LevelUP(0);  // the end point entered again
  h->LevelFail(0);  // an obstacle touched on the success screen
  Seconds(3);  // past the countdown's end
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 500);
  EXPECT_EQ(success->raiseCount(), before + 1);
  EXPECT_EQ(h->countLevelFail, 0);
  EXPECT_TRUE(h->levelEnded);
}

TEST_F(MissionController, TheLastLevelGetsItsStarsAndItsResultSaysTheModeIsComplete) {
  // The mode names the progress file read at the end of this test, and MaxLevels matches the two
  // entries expected in Stars. Both are set before the store is created.
  hc::Prefs::SetString("Mode", "1_CityMissions");
  hc::Prefs::SetInt("MaxLevels", 2);
  auto* store = hc::GameObject::Create("LevelManager")->AddComponent<LevelManger>();
  // The label starts hidden and the button visible, so the first win must leave both as they are
  // and the last win must turn both round.
  auto sceneWithLabel = [&] {
    GameHandler* h = Scene(2);
    h->ModeCompleteLabel = hc::GameObject::Create("ModeComplete");
    h->ModeCompleteLabel->SetActive(false);
    h->NextLevelBtn = hc::GameObject::Create("NextLevel")->AddComponent<hc::Button>();
    return h;
  };
  GameHandler* first = sceneWithLabel();
  first->LevelUP(0);
  Seconds(0.1f);
  EXPECT_FALSE(first->ModeCompleteLabel->activeSelf());
  EXPECT_TRUE(first->NextLevelBtn->gameObject()->activeSelf());
  EXPECT_EQ(store->Stars, (std::vector<int>{0, 0})) << "recorded by the next-level button only";

  store->Levels = {true, true};  // every level unlocked: the last one is played
  // Stored number 2 is index 1, the last of the two levels, which is why the stars appear in
  // Stars[1].
  GlobalPrefs::setLevelNo(2);
  GameHandler* last = sceneWithLabel();
  last->LevelUP(0);
  Seconds(0.1f);
  EXPECT_TRUE(last->ModeCompleteLabel->activeSelf());
  EXPECT_FALSE(last->NextLevelBtn->gameObject()->activeSelf());
  EXPECT_EQ(store->Stars[1], 3);
  // Reading the file back shows that the last level's stars were written to disk and not only kept
  // in memory. No next-level button is pressed after the last win, so the win itself has to save
  // them.
  auto saved = LoadLevelData(folder / "1_CityMissions.dat");
  ASSERT_TRUE(saved) << saved.Error();
  EXPECT_EQ(saved.Value().getStars(), (std::vector<std::int32_t>{0, 3}));
}

TEST_F(MissionController, FailurePaysOneOfTheFailRewards) {
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->LevelFail(0);
  Seconds(0.1f);
  int paid = GlobalPrefs::TotalCoins();
  // The amount is one of four, so the test accepts each of them and does not depend on which was
  // picked.
  EXPECT_TRUE(paid == 30 || paid == 50 || paid == 70 || paid == 100) << paid;
  EXPECT_EQ(h->countLevelFail, 1);
}

TEST_F(MissionController, WatchVideoAfterSuccessGrantsAtOnceAndDisablesThePressedButton) {
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->LevelUP(0);
  Seconds(3.5f);
  auto* offer = hc::GameObject::Create("DoubleButton");
  // WatchVideo learns which button was pressed from the event system's selection, so the offer has
  // to be selected before the call for it to be the one switched off.
  hc::EventSystem::ForScene(*engine.activeScene()).SetSelectedGameObject(offer);
  // The count before the call is also the index of the first request WatchVideo adds. It asks
  // whether a video is ready first, and the show request comes last.
  std::size_t requests = house->requests().size();
  h->WatchVideo();
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 1000);
  EXPECT_EQ(h->txtLevelCompleteTotalCoins->text, "1000");
  EXPECT_FALSE(offer->activeSelf());
  ASSERT_GE(house->requests().size(), requests + 2);
  EXPECT_EQ(house->requests()[requests].operation, "IsRewardedVideoReady");
  EXPECT_EQ(house->requests().back().operation, "ShowRewardedVideo");
}

// Pressed while the reward still counts up, the doubled figure is the one that stays.
TEST_F(MissionController, DoubleCoinsDuringTheCountUpKeepsTheDoubledLabel) {
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->LevelUP(0);
  // One second after the win the label is still counting up to 500. If that count-up were not
  // ended, it would write over the doubled 1000 during the next 3.5 seconds.
  Seconds(1.0f);
  h->WatchVideo();
  Seconds(3.5f);
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 1000);
  EXPECT_EQ(h->txtLevelCompleteTotalCoins->text, "1000");
}

// The instruction panel never shows as an empty box, and it closes after its time.
TEST_F(MissionController, TheInstructionPanelOpensWithTheFirstLetterAndCloses) {
  auto* panel = hc::GameObject::Create("InstructionPanel");
  panel->SetActive(false);
  auto* label = hc::GameObject::Create("Instruction")->AddComponent<hc::Text>();
  label->transform()->SetParent(panel->transform());
  label->gameObject()->SetActive(false);
  auto* go = hc::GameObject::Create("GameHandler");
  go->SetActive(false);
  auto* h = go->AddComponent<GameHandler>();
  auto* level = hc::GameObject::Create("Level1");
  hc::GameObject::Create("Start")->transform()->SetParent(level->transform());
  h->levels = {GameHandler::Levels{}};
  h->levels[0].levelPrefab = level;
  h->levels[0].LevelInstruction = "Run to the beacon!";
  h->CanShowInstruction = true;
  h->Instruction = label;
  h->InstructionPanel = panel;
  h->instructionStays = 2;
  go->SetActive(true);
  // Looks at the panel before each frame for three seconds, so that a single frame with the panel
  // open and no text would be caught.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    if (panel->activeSelf()) {
      EXPECT_FALSE(label->text.empty()) << "frame " << frame;
    }
    engine.Frame(1 / 60.0f);
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "Run to the beacon!");
  // The panel is still open 4.5 seconds after activation and closed by 5.5, so the two seconds of
  // instructionStays are not counted from activation.
  Seconds(1.5f);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(1.0f);
  EXPECT_FALSE(panel->activeSelf());
  // The player's own choice wins over the scene's time.
  hc::Prefs::SetFloat("InstructionSeconds", 10);
  // Runs the instruction again on the same handler, now with 10 seconds in the preferences. At 8
  // seconds the scene's own 2 would have closed the panel already; by 14 it has closed with the
  // longer time as well.
  h->Start_Instructions();
  Seconds(8.0f);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(6.0f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MissionController, DoubleRewardPaysTwiceMoreAndLeavesTheLabels) {
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->LevelUP(0);
  Seconds(3.5f);
  // Adds 1000 to the 500 of the win, giving 1500, and does not touch the label. WatchVideo differs
  // on both counts: it adds 500 and updates the label.
  h->DoubleReward();
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 1500);
  EXPECT_EQ(h->txtLevelCompleteTotalCoins->text, "500");
}

TEST_F(MissionController, NextLevelRecordsAndReloadsOrReturnsToLevelSelectionAfterTheLast) {
  hc::Prefs::SetString("Mode", "1_CityMissions");
  hc::Prefs::SetInt("MaxLevels", 2);
  hc::Prefs::SetInt("Complete", 1);
  hc::GameObject::Create("LevelManager")->AddComponent<LevelManger>();
  GameHandler* h = Scene(2);
  // One call stores level 2 as next, raises Complete from 1 to 2, unlocks the second level and
  // gives the first its three stars. The scene changes only in the frames after it.
  h->NextLevel();
  EXPECT_EQ(GlobalPrefs::LevelNo(), 2);
  EXPECT_EQ(hc::Prefs::GetInt("Complete"), 2);
  EXPECT_TRUE(LevelManger::ins->Levels[1]);
  EXPECT_EQ(LevelManger::ins->Stars[0], 3);
  Seconds(0.05f);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "1_CityMissions");
  // The reload has replaced the scene and the first handler with it, so h must not be used from
  // here on. The new handler finds the stored 2 and starts at index 1.
  GameHandler* second = Scene(2);
  EXPECT_EQ(second->levelNo, 1);
  second->NextLevel();
  Seconds(0.05f);
  EXPECT_EQ(hc::SceneManager::ActiveSceneName(), "3_LevelSelection");
}

TEST_F(MissionController, NextLevelWithoutAProgressStoreRecordsNothing) {
  GameHandler* h = Scene(3);
  // No LevelManger was created, so there is nothing to unlock or give stars to. The stored level
  // number still moves on to 2.
  h->NextLevel();
  EXPECT_EQ(GlobalPrefs::LevelNo(), 2);
  EXPECT_FALSE(LevelManger::ins);
}

TEST_F(MissionController, CountdownRunsOutAndFailsTheLevel) {
  GameHandler* h = Scene(2);
  h->timeText = hc::GameObject::Create("Timer")->AddComponent<hc::Text>();
  h->txtFailReason = hc::GameObject::Create("Reason")->AddComponent<hc::Text>();
  h->balanceLabels = {hc::GameObject::Create("Balance")->AddComponent<hc::Text>()};
  h->timeRemaining = 0.5f;
  h->timerIsRunning = true;
  Seconds(0.1f);
  EXPECT_EQ(h->balanceLabels[0]->text, "Balance: 0 coins");
  // About 0.4 seconds are left, and a second that has begun is shown as a whole one.
  EXPECT_EQ(h->timeText->text, "00:01");
  Seconds(0.6f);
  EXPECT_FALSE(h->timerIsRunning);
  EXPECT_EQ(h->timeText->text, "00:00");
  // The countdown ended at 0.5 seconds, but at 0.7 the failure has not been paid yet. It is paid
  // after a further delay, and by 1.8 seconds the coins are there.
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 0);
  Seconds(1.1f);
  EXPECT_GT(GlobalPrefs::TotalCoins(), 0);
  // The failure screen says why and what the player now has.
  EXPECT_EQ(h->txtFailReason->text, "Time ran out.");
  EXPECT_EQ(h->balanceLabels[0]->text, "Balance: " + std::to_string(GlobalPrefs::TotalCoins()) + " coins");
}

TEST_F(MissionController, DisplayTimeFormats) {
  GameHandler* h = Scene(2);
  h->timeText = hc::GameObject::Create("Timer")->AddComponent<hc::Text>();
  // Part seconds round up, so 179.5 becomes 180 and shows as 03:00, and 59.2 becomes 60 and shows
  // as 01:00. A negative rest shows as zero.
  const std::pair<float, const char*> cases[] = {{179.5f, "03:00"}, {59.2f, "01:00"}, {0.4f, "00:01"}, {-0.5f, "00:00"}};
  for (auto [t, shown] : cases) {
    h->DisplayTime(t);
    EXPECT_EQ(h->timeText->text, shown) << t;
  }
}

TEST_F(MissionController, PauseCrawlsAndResumeRestoresTheHud) {
  GameHandler* h = Scene(2);
  Seconds(0.1f);
  h->Pause();
  // Paused time runs at a thousandth of its speed and not at zero, so scaled time still moves on a
  // little.
  EXPECT_FLOAT_EQ(hc::Time::timeScale(), 0.001f);
  EXPECT_FALSE(h->canvasHUD->enabled());
  ASSERT_TRUE(house->overlay().mediumRectangle);
  h->Resume();
  EXPECT_FLOAT_EQ(hc::Time::timeScale(), 1.0f);
  EXPECT_TRUE(h->canvasHUD->enabled());
  EXPECT_FALSE(house->overlay().mediumRectangle);
}

TEST_F(MissionController, IntroCutSceneDefersTheStartUntilAfterTimeLine) {
  auto starts = gameStart->raiseCount();
  GameHandler* h = Scene(2, true);
  int levelStarted = 0;
  // Adding the listener after activation is early enough only because the intro holds the start
  // back; without a TimeLine the level would already have started.
  h->levels[0].EventLevelStart.AddListener([&] { ++levelStarted; });
  EXPECT_TRUE(h->levels[0].TimeLine->activeSelf());
  EXPECT_FALSE(h->levels[0].levelPrefab->activeSelf());
  EXPECT_EQ(gameStart->raiseCount(), starts);
  h->AfterTimeLine();
  EXPECT_EQ(gameStart->raiseCount(), starts + 1);
  EXPECT_EQ(levelStarted, 1);
  EXPECT_TRUE(h->levels[0].levelPrefab->activeSelf());
}

}  // namespace
