/*
 * Checks how the progress store creates, loads, repairs and saves one .dat file for each game
 * mode. The fixture points the data folder at a temporary directory and clears the preferences,
 * from which a store takes its mode name and level count when it opens. A test then opens a store,
 * drives it and reads the file back, so memory and disk are judged apart. The open store is also
 * reachable through a static pointer, so a test that wants a brand-new one destroys the old object
 * and runs a frame first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs.h"
#include "game/mission/level_manger.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ProgressStore : public ::testing::Test {
 protected:
  ProgressStore() {
    folder = temp.Path();
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    Mode("1_CityMissions", 10);
  }

  // Call this before Open, which takes the mode and its level count from these two preferences.
  void Mode(const std::string& mode, int levels) {
    hc::Prefs::SetString("Mode", mode);
    hc::Prefs::SetInt("MaxLevels", levels);
  }

  LevelManger* Open() { return hc::GameObject::Create("LevelManager")->AddComponent<LevelManger>(); }
  // Loads a separate copy from disk, so a change the store holds only in memory does not show
  // here. Value() presumes that the load succeeded.
  LevelData OnDisk(const std::string& mode) { return LoadLevelData(folder / (mode + ".dat")).Value(); }

  // Members are destroyed in reverse order, so the engine and its objects go before the temporary
  // folder they use.
  hc::testing::TempFolder temp;
  fs::path folder;
  hc::Engine engine;
};

TEST_F(ProgressStore, FirstOpeningCreatesTheFileWithLevelOneUnlocked) {
  LevelManger* store = Open();
  EXPECT_EQ(LevelManger::ins.get(), store);
  EXPECT_EQ(store->currentLevel, 1);
  LevelData d = OnDisk("1_CityMissions");
  EXPECT_EQ(d.getStars(), std::vector<std::int32_t>(10, 0));
  // Levels count from 1 and the lists from 0, so level 1 is element 0.
  std::vector<bool> expected(10, false);
  expected[0] = true;
  EXPECT_EQ(d.getLevels(), expected);
  EXPECT_FALSE(d.getIsGameStartedFirstTime());
}

TEST_F(ProgressStore, NextLevelRecordsStarsAndUnlocksTheNextLevel) {
  LevelManger* store = Open();
  hc::Prefs::SetInt("Complete", 2);  // raised by the mission controller before recording
  // With Complete at 2 the level just finished is 1: its three stars land in element 0 and level
  // 2, element 1, opens.
  store->LevelCompleteWithoutSceneChange(3);
  LevelData d = OnDisk("1_CityMissions");
  EXPECT_EQ(d.getStars()[0], 3);
  EXPECT_TRUE(d.getLevels()[1]);
  EXPECT_FALSE(d.getLevels()[2]);
}

TEST_F(ProgressStore, CompletedUnlocksAfterTheHighestUnlockedLevel) {
  LevelManger* store = Open();
  store->Levels = {true, true, true, true, false, false, false, false, false, false};
  store->currentLevel = 4;
  // Levels 1 to 4 are open, so the stars go to level 4 (element 3) and level 5 (element 4) opens.
  store->Completed(3);
  EXPECT_TRUE(store->Levels[4]);
  EXPECT_EQ(store->Stars[3], 3);
}

TEST_F(ProgressStore, WithEveryLevelUnlockedNothingIsRecorded) {
  LevelManger* store = Open();
  store->UnlockAllLevel();
  EXPECT_EQ(store->currentLevel, 10);
  // One star is a value that the calls below, which pass 3, would visibly change if either still
  // recorded.
  store->Stars[0] = 1;
  hc::Prefs::SetInt("Complete", 2);
  store->LevelCompleteWithoutSceneChange(3);
  store->Completed(3);
  EXPECT_EQ(store->Stars[0], 1);
}

TEST_F(ProgressStore, ResetIsRebuiltFreshAtTheNextOpening) {
  Open()->Reset();
  EXPECT_TRUE(OnDisk("1_CityMissions").getIsGameStartedFirstTime());
  hc::Destroy(LevelManger::ins->gameObject());
  // Destruction takes effect with the frame; the next Open then builds a new store instead of
  // meeting the old one.
  engine.Frame(1 / 60.0f);
  LevelManger* again = Open();
  EXPECT_FALSE(again->IsGameStartedFirstTime);
  EXPECT_FALSE(OnDisk("1_CityMissions").getIsGameStartedFirstTime());
}

TEST_F(ProgressStore, DamagedFilesAreSetAsideEachUnderItsOwnNameBeforeFreshProgressIsSaved) {
  // The last entry needs its explicit length, because a string built from that literal alone would
  // end at its leading zero byte.
  const std::string contents[] = {"random bytes \x01\x02\xff", std::string(), std::string("\x00\x01\x00\x00", 4)};
  for (const auto& bytes : contents) {
    // Each round overwrites the fresh file left by the round before, so three damaged files pass
    // through the same name and need three different copies.
    std::ofstream(folder / "1_CityMissions.dat", std::ios::binary) << bytes;
    LevelManger* store = Open();
    EXPECT_EQ(store->currentLevel, 1);
    EXPECT_EQ(OnDisk("1_CityMissions").getLevels().size(), 10u);
    hc::Destroy(store->gameObject());
    engine.Frame(1 / 60.0f);
  }
  const char* copies[] = {"1_CityMissions.dat.damaged", "1_CityMissions.dat.damaged-2", "1_CityMissions.dat.damaged-3"};
  for (std::size_t i = 0; i < std::size(copies); ++i) {
    EXPECT_EQ(hc::ReadTextFile(folder / copies[i]).Value(), contents[i]) << copies[i];
  }
}

TEST_F(ProgressStore, AFileThatCannotBeReadIsSetAsideNotOverwritten) {
  // A directory with something in it stands where the file should be, so it cannot be read as one,
  // and its content proves that it was moved whole.
  fs::create_directories(folder / "1_CityMissions.dat" / "inside");
  LevelManger* store = Open();
  EXPECT_EQ(store->currentLevel, 1);
  EXPECT_TRUE(fs::is_directory(folder / "1_CityMissions.dat.damaged" / "inside"));
  EXPECT_EQ(OnDisk("1_CityMissions").getLevels().size(), 10u);
}

TEST_F(ProgressStore, FilesOfAnotherLevelCountAreReadWithinBounds) {
  // Two stored levels meet a mode of ten: the missing eight must come out locked and without
  // stars, and the next save writes all ten.
  ASSERT_TRUE(SaveLevelData(folder / "1_CityMissions.dat", LevelData({3, 2}, 0, {true, true}, false)));
  LevelManger* store = Open();
  ASSERT_EQ(store->Levels.size(), 10u);
  EXPECT_EQ(store->Stars[1], 2);
  EXPECT_FALSE(store->Levels[2]);
  EXPECT_EQ(store->currentLevel, 2);
  store->Completed(3);
  EXPECT_EQ(OnDisk("1_CityMissions").getStars().size(), 10u);
}

TEST_F(ProgressStore, LevelsBeyondTheModesCountAreKeptWhenSavedAgain) {
  Mode("1_CityMissions", 3);
  ASSERT_TRUE(SaveLevelData(folder / "1_CityMissions.dat",
                            LevelData({3, 2, 1, 3, 2}, 70, {true, true, true, true, true}, false)));
  LevelManger* store = Open();
  EXPECT_EQ(store->Levels.size(), 3u);
  store->Stars[0] = 1;
  store->Save();
  // The store shows three levels but the file had five. Saving replaces only the first three
  // stars, {1, 2, 1}, and carries over the tail {3, 2} and the 70.
  EXPECT_EQ(OnDisk("1_CityMissions"), LevelData({1, 2, 1, 3, 2}, 70, {true, true, true, true, true}, false));
}

TEST_F(ProgressStore, ALevelCountBeyondTheLimitIsClampedWithAnError) {
  hc::testing::LogCapture log;
  Mode("1_CityMissions", 2147483647);
  LevelManger* store = Open();
  const std::vector<std::string> errors = log.engineErrors();
  EXPECT_EQ(store->TotalLevels, LevelManger::kMostLevels);
  EXPECT_EQ(store->Levels.size(), static_cast<std::size_t>(LevelManger::kMostLevels));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("2147483647"), std::string::npos) << errors[0];
}

TEST_F(ProgressStore, TwoModesKeepTwoFiles) {
  LevelManger* first = Open();
  first->UnlockAllLevel();
  Mode("2_CargoMissions", 5);
  hc::Ref<LevelManger> second(Open());  // the first store survives and now serves the new mode
  EXPECT_EQ(LevelManger::ins.get(), first);
  EXPECT_EQ(first->TotalLevels, 5);
  EXPECT_EQ(first->currentLevel, 1);
  // The second component lives until this frame; the reference turning false shows that the
  // duplicate, not the first store, was removed.
  engine.Frame(1 / 60.0f);
  EXPECT_FALSE(second);
  EXPECT_EQ(OnDisk("1_CityMissions").getLevels(), std::vector<bool>(10, true));
  EXPECT_EQ(OnDisk("2_CargoMissions").getLevels().size(), 5u);
}

TEST_F(ProgressStore, ModeThatIsNotAPlainFileNameStaysInMemory) {
  // The first name would climb out of the folder. The second is 252 characters, which .dat brings
  // to 256, one more than the 255 that common file systems allow.
  for (const std::string& mode : {std::string("../outside"), std::string(252, 'M'), std::string(4096, 'M')}) {
    Mode(mode, 3);
    LevelManger* store = Open();
    EXPECT_EQ(store->currentLevel, 1);
    store->Completed(2);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.dat"));
    EXPECT_TRUE(fs::is_empty(folder));
    hc::Destroy(store->gameObject());
    engine.Frame(1 / 60.0f);
  }
}

}  // namespace
