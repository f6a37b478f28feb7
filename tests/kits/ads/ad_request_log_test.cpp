/*
 * Writes more requests than the ad request log may hold, then reads the SQLite file through a
 * connection of its own. The inner scope closes the log before the rows are counted.
 */
#include "kits/ads/ad_request_log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "tests/support/temp_folder.h"

namespace hc::ads {
namespace {

int Rows(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

TEST(AdRequestLogTest, KeepsItsNewestRequestsOnlyAndShrinksAnOverlongLogAtOpening) {
  hc::testing::TempFolder temp;
  const std::filesystem::path file = temp / "ads.sqlite";
  {
    auto log = AdRequestLog::Open(file, 500);
    ASSERT_TRUE(log) << log.Error();
    for (int i = 0; i < 2000; ++i) {
      ASSERT_TRUE(log.Value()->Append({std::chrono::system_clock::now(), "ShowBanner", {{"n", i}}}));
    }
  }
  // The count may run a tenth over the limit, 500 + 50, so it has a ceiling and no exact value.
  EXPECT_LE(Rows(file, "SELECT COUNT(*) FROM requests"), 550);
  EXPECT_EQ(Rows(file, "SELECT MAX(id) FROM requests"), 2000);

  ASSERT_TRUE(AdRequestLog::Open(file, 100));
  EXPECT_EQ(Rows(file, "SELECT COUNT(*) FROM requests"), 100);
  // Ids 1 to 2000 were handed out, so the newest 100 begin at 2000 - 100 + 1 = 1901.
  EXPECT_EQ(Rows(file, "SELECT MIN(id) FROM requests"), 1901);
}

}  // namespace
}  // namespace hc::ads
