#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/prefs_value.h"
#include "engine/platform/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc {

// The SQLite file behind a preferences store: one table of key, type and value.
class PrefsDatabase {
 public:
  // Opens or creates `file` and reads every entry into `entries`. A damaged or unreadable file is
  // logged, kept beside as "<file>.damaged" and replaced by an empty one. Returns null, with the
  // error logged, when no usable file can be had; `entries` then holds what could still be read.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                             PrefEntries& entries);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // In one transaction: removes every row first if `clearFirst`, then stores each key of
  // `changed` as it stands in `entries`, or deletes its row if it is no longer there.
  Status Write(bool clearFirst, const PrefEntries& entries,
               const std::set<std::string, std::less<>>& changed);

  const std::filesystem::path& File() const { return file_; }

 private:
  PrefsDatabase(std::filesystem::path file, sqlite3* db, sqlite3_stmt* store, sqlite3_stmt* remove);

  std::filesystem::path file_;
  sqlite3* db_;
  sqlite3_stmt* store_;
  sqlite3_stmt* remove_;
};

}  // namespace hc
