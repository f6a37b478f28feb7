/*
 * Checks that a listener hears of each finished save, whether a file written whole or a flushed
 * prefs store, and hears nothing when a write fails or there is nothing to write. The fixture
 * registers one lambda that copies each report into a list, and the tests compare that list with
 * what they saved.
 */
#include "engine/platform/save_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/prefs_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

// What the listener heard; each report checks that its save was already on disk.
struct Heard {
  std::string file;
  std::string bytes;
  PrefEntries prefs;
  bool onDisk = false;
};

class SaveReportsTest : public ::testing::Test {
 protected:
  SaveReportsTest() {
    save_reports::SetListener([this](const save_reports::Save& save) {
      // The bytes and the prefs are copied into owned values, so heard stays valid after the
      // callback returns; a report without prefs gives empty entries.
      heard.push_back({save.file.filename().string(), std::string(save.bytes), save.prefs ? *save.prefs : PrefEntries{},
                       std::filesystem::exists(save.file)});
    });
  }
  // The lambda captures this, so it has to be unregistered before the fixture goes.
  ~SaveReportsTest() override { save_reports::SetListener(nullptr); }

  testing::TempFolder temp;
  testing::LogCapture log;
  std::vector<Heard> heard;
};

TEST_F(SaveReportsTest, FinishedWritesAreReportedWithTheirBytesAndFailedOnesAreNot) {
  // The explicit length keeps the leading zero byte: 2 bytes plus the 8 of "progress" make 10.
  // Without it the string would be empty.
  ASSERT_TRUE(WriteFileAtomic(temp / "1_CityMissions.dat", std::string("\0\x01progress", 10)));
  EXPECT_FALSE(WriteFileAtomic(temp / "missing" / "ShopData.json", "{}"));

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].file, "1_CityMissions.dat");
  EXPECT_EQ(heard[0].bytes, std::string("\0\x01progress", 10));
  EXPECT_TRUE(heard[0].onDisk);
}

TEST_F(SaveReportsTest, AFlushIsReportedWithEveryEntryOnceItIsWritten) {
  {
    // The inner block ends the store's life before the reports are counted, so the unflushed 1000
    // has been written by then.
    PrefsStore store(temp / "prefs.sqlite");
    store.SetInt("Coins", 500);
    store.SetString("Mode", "1_CityMissions");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush()) << "nothing changed: nothing written, nothing reported";
    store.SetInt("Coins", 1000);
  }
  ASSERT_EQ(heard.size(), 2u) << "the store flushes what is left when it goes";
  EXPECT_EQ(heard[0].file, "prefs.sqlite");
  EXPECT_EQ(heard[0].prefs, (PrefEntries{{"Coins", 500}, {"Mode", std::string("1_CityMissions")}}));
  EXPECT_EQ(std::get<std::int32_t>(heard[1].prefs.at("Coins")), 1000);
}

}  // namespace
}  // namespace hc
