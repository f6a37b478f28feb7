/*
 * Checks GlobalPrefs as a set of typed getters and setters over the key-value store in Prefs: the
 * defaults on an empty store, the key behind each setting, and coin sums that stop at the limits
 * of a 32-bit integer. Settings are read back both through GlobalPrefs and straight from Prefs, so
 * a changed key is noticed even when getter and setter still agree with each other.
 */
#include "game/core/global_prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/platform/prefs.h"

namespace {

using hc::Prefs;

class GlobalPrefsTest : public ::testing::Test {
 protected:
  // Prefs is static and outlives a test, so it is emptied before and after: no test sees another's
  // values and none are left behind.
  void SetUp() override { Prefs::DeleteAll(); }
  void TearDown() override { Prefs::DeleteAll(); }
};

TEST_F(GlobalPrefsTest, AddedCoinsStopAtTheEndsOfTheIntRange) {
  struct Case {
    std::int32_t balance, amount, expected;
  };
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  // Three of the sums would leave the int range, and signed overflow is undefined in C++, so the
  // limit must be applied before or in a wider type. The last case shows that a balance at the
  // limit can still go down: kMost with -1 gives kMost - 1.
  for (Case c : {Case{100, 500, 600}, Case{kMost - 10, 500, kMost}, Case{kMost, kMost, kMost},
                 Case{kLeast + 5, -100, kLeast}, Case{kMost, -1, kMost - 1}}) {
    GlobalPrefs::setTotalCoins(c.balance);
    GlobalPrefs::addTotalCoins(c.amount);
    EXPECT_EQ(GlobalPrefs::TotalCoins(), c.expected) << c.balance << " + " << c.amount;
  }
}

TEST_F(GlobalPrefsTest, AFreshInstallReadsEveryDefault) {
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 0);
  EXPECT_EQ(GlobalPrefs::SelectedCar(), 0);
  EXPECT_EQ(GlobalPrefs::SelectedControls(), 0);
  EXPECT_EQ(GlobalPrefs::LevelNo(), 1);
  EXPECT_EQ(GlobalPrefs::SoundVolume(), 1.0f);
  EXPECT_EQ(GlobalPrefs::MusicVolume(), 0.7f);
  EXPECT_EQ(GlobalPrefs::GameVolume(), 1.0f);
  EXPECT_EQ(GlobalPrefs::LanguageSet(), 0);
}

TEST_F(GlobalPrefsTest, EverySetterWritesItsOwnKeyAndNothingElse) {
  struct Case {
    const char* key;
    std::function<void()> set;
    std::function<bool()> readBack;
    std::function<bool()> stored;
  };
  // Each value differs from the setting's default, so a setter that stored nothing would fail the
  // read-back. Volume is stored as 0 and therefore read with a fallback of 1, since a fallback of
  // 0 could not tell a missing key from a stored one.
  const Case cases[] = {
      {"Coins", [] { GlobalPrefs::setTotalCoins(600); },
       [] { return GlobalPrefs::TotalCoins() == 600; },
       [] { return Prefs::GetInt("Coins") == 600; }},
      {"CarIndex", [] { GlobalPrefs::setSelectedCar(3); },
       [] { return GlobalPrefs::SelectedCar() == 3; },
       [] { return Prefs::GetInt("CarIndex") == 3; }},
      {"SelectedControls", [] { GlobalPrefs::setSelectedControls(2); },
       [] { return GlobalPrefs::SelectedControls() == 2; },
       [] { return Prefs::GetInt("SelectedControls") == 2; }},
      {"CurrentLevel", [] { GlobalPrefs::setLevelNo(7); },
       [] { return GlobalPrefs::LevelNo() == 7; },
       [] { return Prefs::GetInt("CurrentLevel") == 7; }},
      {"SoundSFX", [] { GlobalPrefs::setSoundVolume(0.25f); },
       [] { return GlobalPrefs::SoundVolume() == 0.25f; },
       [] { return Prefs::GetFloat("SoundSFX") == 0.25f; }},
      {"MusicSFX", [] { GlobalPrefs::setMusicVolume(0.5f); },
       [] { return GlobalPrefs::MusicVolume() == 0.5f; },
       [] { return Prefs::GetFloat("MusicSFX") == 0.5f; }},
      {"Volume", [] { GlobalPrefs::setGameVolume(0.0f); },
       [] { return GlobalPrefs::GameVolume() == 0.0f; },
       [] { return Prefs::GetFloat("Volume", 1.0f) == 0.0f; }},
      {"LanguageSet", [] { GlobalPrefs::setLanguageSet(4); },
       [] { return GlobalPrefs::LanguageSet() == 4; },
       [] { return Prefs::GetInt("LanguageSet") == 4; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // SetUp runs once for the whole test, not per case, so without this the entries would pile up
    // and the count of one below would fail.
    Prefs::DeleteAll();
    c.set();
    EXPECT_TRUE(c.readBack());
    EXPECT_TRUE(c.stored());
    // This is an ASSERT because the next line dereferences the first entry, which an empty store
    // does not have.
    ASSERT_EQ(Prefs::Store().Entries().size(), 1u);
    EXPECT_EQ(Prefs::Store().Entries().begin()->first, c.key);
  }
}

TEST_F(GlobalPrefsTest, CompleteIsAKeyOfItsOwn) {
  GlobalPrefs::setLevelNo(3);
  // Writing this key must not move the level, which is kept under CurrentLevel.
  Prefs::SetInt("Complete", 4);
  EXPECT_EQ(GlobalPrefs::LevelNo(), 3);
}

}  // namespace
