#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/status.h"

struct sqlite3;

namespace hc {

// Keeps an append-only SQLite log table (one with an INTEGER PRIMARY KEY "id") to its newest
// rows, so that a log file stops growing: the pages of deleted rows are reused by later ones.
class LogTableLimit {
 public:
  // `table` is a name from our own schema, never outside input.
  LogTableLimit(std::string table, std::int64_t mostRows);

  // Deletes all rows but the newest `mostRows`.
  Status Prune(sqlite3* db);
  // Counts one appended row, and prunes after every tenth of `mostRows` appends, so that the
  // table never holds more than 1.1 times `mostRows` rows.
  Status Appended(sqlite3* db);

  std::int64_t MostRows() const { return mostRows_; }

 private:
  std::string table_;
  std::int64_t mostRows_;
  std::int64_t appendsSincePrune_ = 0;
};

}  // namespace hc
