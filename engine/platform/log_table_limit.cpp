/*
 * Trims a log table by id: Appended counts inserts and calls Prune once a tenth of the row limit
 * has gone in.
 */
#include "engine/platform/log_table_limit.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace hc {

LogTableLimit::LogTableLimit(std::string table, std::int64_t mostRows)
    : table_(std::move(table)), mostRows_(std::max<std::int64_t>(mostRows, 1)) {}

Status LogTableLimit::Prune(sqlite3* db) {
  appendsSincePrune_ = 0;
  // With a newest id of 1050 and a limit of 1000, ids up to 50 go; on an empty table MAX is NULL
  // and nothing matches.
  std::string sql = fmt::format("DELETE FROM {0} WHERE id <= (SELECT MAX(id) FROM {0}) - {1}", table_, mostRows_);
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Status::Failure(fmt::format("cannot trim the log table {} to its newest {} rows: {}; it keeps growing",
                                       table_, mostRows_, sqlite3_errmsg(db)));
  }
  return Status();
}

Status LogTableLimit::Appended(sqlite3* db) {
  if (++appendsSincePrune_ < std::max<std::int64_t>(mostRows_ / 10, 1)) return Status();
  return Prune(db);
}

}  // namespace hc
