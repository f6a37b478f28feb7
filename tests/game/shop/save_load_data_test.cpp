/*
 * Checks when the shop's record is written to its JSON file and when it is read back. Initialize
 * chooses by the ShopFirstTime preference: without the flag it saves the configured record and
 * then sets the flag, with it the file is loaded into the ShopUI. The store and the screen sit on
 * one object, and the store works directly on the screen's shopData. The tests change that record
 * or the file between calls and judge by the log, the flag and the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_ui.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace ShopUpgradeSystem {
namespace {

namespace fs = std::filesystem;

// Two items are enough: the first is owned and free, the second is locked, and its isUnlocked flag
// shows which copy of the record won.
class ShopStore : public ::testing::Test {
 protected:
  ShopStore() {
    folder = temp.Path();
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::log::SetEnabled(true);
    auto* go = hc::GameObject::Create("Shop");
    screen = go->AddComponent<ShopUI>();
    screen->shopData.shopItems = {{true, 0, 0.5f, 0.5f, 0.5f, 0.5f}, {false, 500, 0.7f, 0.6f, 0.9f, 0.8f}};
    store = go->AddComponent<SaveLoadData>();
    store->shopUI = screen;
  }
  // Matches only the start of a line, since the rest holds JSON or an error text.
  bool Logged(const std::string& prefix) const {
    for (const auto& l : log.lines())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }

  hc::Engine engine;
  hc::testing::TempFolder temp;
  fs::path folder;
  hc::testing::LogCapture log;
  ShopUI* screen;
  SaveLoadData* store;
};

TEST_F(ShopStore, FirstVisitWritesTheConfiguredRecordAndSetsTheFlag) {
  ASSERT_TRUE(store->Initialize());
  EXPECT_TRUE(fs::exists(folder / "ShopData.json"));
  EXPECT_EQ(hc::Prefs::GetInt("ShopFirstTime"), 1);
  EXPECT_TRUE(Logged("Save:{\"shopItems\":[{"));
  EXPECT_EQ(log.lines().back(), "Data Saved");
  EXPECT_FALSE(Logged("Load:"));
}

TEST_F(ShopStore, LaterVisitsReadTheFile) {
  ASSERT_TRUE(store->Initialize());
  screen->shopData.shopItems[1].isUnlocked = true;
  ASSERT_TRUE(store->SaveData());
  // Memory now says locked and the file says unlocked, so an unlocked item after the next call can
  // only come from the file.
  screen->shopData.shopItems[1].isUnlocked = false;
  ASSERT_TRUE(store->Initialize());
  EXPECT_TRUE(screen->shopData.shopItems[1].isUnlocked);
  EXPECT_EQ(log.lines().back(), "Data Loaded");
}

TEST_F(ShopStore, DeletedFileIsReportedTheRecordStaysAndThePauseRewritesIt) {
  ASSERT_TRUE(store->Initialize());
  fs::remove(folder / "ShopData.json");
  // Kept to prove that a failed load changes nothing in memory.
  ShopData before = screen->shopData;
  hc::Status loaded = store->Initialize();
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(Logged("Error Loading Data:"));
  EXPECT_EQ(screen->shopData, before);
  // Pausing saves the record still in memory, which brings the deleted file back.
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(fs::exists(folder / "ShopData.json"));
}

TEST_F(ShopStore, ClearDataMakesTheNextVisitOverwriteTheFile) {
  ASSERT_TRUE(store->Initialize());
  screen->shopData.shopItems[1].isUnlocked = true;
  ASSERT_TRUE(store->SaveData());
  // Resets the flag, so the next Initialize saves instead of loading. The file still says unlocked
  // and memory says locked below; a locked item on disk proves that memory was written over it.
  store->ClearData();
  EXPECT_EQ(hc::Prefs::GetInt("ShopFirstTime"), 0);
  screen->shopData.shopItems[1].isUnlocked = false;
  ASSERT_TRUE(store->Initialize());
  ShopData onDisk;
  ASSERT_TRUE(ShopDataFile(folder).LoadData(onDisk));
  EXPECT_FALSE(onDisk.shopItems[1].isUnlocked);
}

TEST_F(ShopStore, FailedFirstSaveLeavesTheFlagForTheNextVisit) {
  // Without its folder the file cannot be written. The flag must stay 0, or the next visit would
  // try to load a file that was never saved.
  fs::remove_all(folder);
  EXPECT_FALSE(store->Initialize());
  EXPECT_TRUE(Logged("Error Saving Data:"));
  EXPECT_EQ(hc::Prefs::GetInt("ShopFirstTime"), 0);
}

}  // namespace
}  // namespace ShopUpgradeSystem
