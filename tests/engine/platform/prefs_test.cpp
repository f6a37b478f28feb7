/*
 * Exercises a static key-value store through its calls: in memory with no file open, backed by a
 * file after Open, and switched from one file to another. The store lives outside the fixture, so
 * each test has to leave it closed. What was saved is checked by opening the same path again, so
 * that the values have to come from disk.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace hc {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the file is closed while its folder still
  // exists.
  void TearDown() override { Prefs::Close(); }

  testing::TempFolder temp;
};

TEST_F(PrefsTest, WithoutAnOpenFileItIsAnEmptyStoreInMemory) {
  Prefs::Close();
  EXPECT_FALSE(Prefs::Store().Persistent());
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 1);
  Prefs::SetInt("CurrentLevel", 3);
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 3);
  EXPECT_TRUE(Prefs::Flush());

  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("CurrentLevel"));
}

TEST_F(PrefsTest, ForwardsToTheOpenedFileAndPersistsOnClose) {
  Prefs::Open(temp / "prefs.sqlite");
  ASSERT_TRUE(Prefs::Store().Persistent());
  Prefs::SetInt("Coins", 600);
  Prefs::SetFloat("SoundSFX", 0.5f);
  Prefs::SetString("Mode", "2_CargoMissions");
  Prefs::SetInt("value1", 1);
  Prefs::DeleteKey("value1");
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("Coins"));

  Prefs::Open(temp / "prefs.sqlite");
  EXPECT_EQ(Prefs::GetInt("Coins"), 600);
  EXPECT_EQ(Prefs::GetFloat("SoundSFX", 1.0f), 0.5f);
  EXPECT_EQ(Prefs::GetString("Mode"), "2_CargoMissions");
  EXPECT_FALSE(Prefs::HasKey("value1"));

  Prefs::DeleteAll();
  Prefs::Close();
  Prefs::Open(temp / "prefs.sqlite");
  EXPECT_TRUE(Prefs::Store().Entries().empty());
}

TEST_F(PrefsTest, OpeningAnotherFileFlushesTheFirst) {
  Prefs::Open(temp / "first.sqlite");
  Prefs::SetInt("Complete", 2);
  // There is no Close in between: Open itself has to write out Complete = 2, which the separate
  // PrefsStore below reads back.
  Prefs::Open(temp / "second.sqlite");
  EXPECT_FALSE(Prefs::HasKey("Complete"));
  EXPECT_EQ(PrefsStore(temp / "first.sqlite").GetInt("Complete"), 2);
}

}  // namespace
}  // namespace hc
