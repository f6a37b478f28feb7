/*
 * Checks that a row limit on a real in-memory SQLite table keeps the newest rows. The fixture
 * opens a new database for each test. Append inserts a row and then reports it to the limiter,
 * which may trim at that point, and Query reads back the resulting counts and ids. An explicit
 * Prune has to bring the table down to the exact limit, and a failed one has to name its table.
 */
#include "engine/platform/log_table_limit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace hc {
namespace {

class LogTableLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE log(id INTEGER PRIMARY KEY, line TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db); }

  void Append(LogTableLimit& limit, int line) {
    std::string sql = "INSERT INTO log(line) VALUES('line " + std::to_string(line) + "')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(limit.Appended(db));
  }

  int Query(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // -1 stands for a query without a row, including SQL that failed to prepare.
    int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
  }

  sqlite3* db = nullptr;
};

TEST_F(LogTableLimitTest, TheTableNeverHoldsMuchMoreThanItsNewestRows) {
  LogTableLimit limit("log", 100);
  for (int line = 1; line <= 1000; ++line) {
    Append(limit, line);
    ASSERT_LE(Query("SELECT COUNT(*) FROM log"), 110) << "after line " << line;
  }
  EXPECT_EQ(Query("SELECT MAX(id) FROM log"), 1000);
  ASSERT_TRUE(limit.Prune(db));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM log"), 100);
  // Ids follow the line numbers, so the newest 100 of 1000 rows are 901 to 1000.
  EXPECT_EQ(Query("SELECT MIN(id) FROM log"), 901);
}

TEST_F(LogTableLimitTest, AFailedTrimSaysWhichTable) {
  LogTableLimit limit("missing", 10);
  Status pruned = limit.Prune(db);
  ASSERT_FALSE(pruned);
  EXPECT_NE(pruned.Message().find("missing"), std::string::npos) << pruned.Message();
}

}  // namespace
}  // namespace hc
