/*
 * Reads an analytics SQLite file back for the tests and waits for the worker's tasks. ReadEvents
 * is built on Query, which opens the file read-only on a connection of its own, so tests see what
 * has been committed and not what a store still holds.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "kits/analytics/task.h"

namespace hc::testing {

struct StoredEvent {
  std::int64_t time;
  std::string name;
  nlohmann::json parameters;
};

// The length comes from SQLite and not from the first zero byte, so text with a zero byte inside
// survives whole. NULL becomes an empty string.
inline std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// The rows of one query on the analytics file, each column as text.
inline std::vector<std::vector<std::string>> Query(const std::filesystem::path& file,
                                                   const char* sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot query " << file << ": " << sqlite3_errmsg(db);
  }
  // After a failure select is still null, so the loop is skipped and the caller gets no rows.
  while (select && sqlite3_step(select) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(select); ++c) row.push_back(Text(select, c));
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

inline std::vector<StoredEvent> ReadEvents(const std::filesystem::path& file) {
  std::vector<StoredEvent> events;
  for (auto& row : Query(file, "SELECT time, name, parameters FROM events ORDER BY id")) {
    events.push_back({std::stoll(row[0]), row[1], nlohmann::json::parse(row[2])});
  }
  return events;
}

// Waits on the worker, bounded so that a check that never ends fails the test.
template <typename T>
bool WaitUntilCompleted(const analytics::Task<T>& task) {
  // 1000 waits of 10 ms make about ten seconds at most.
  for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return task.IsCompleted();
}

}  // namespace hc::testing
