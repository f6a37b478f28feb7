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
  // Opens or creates `file` and reads every entry into `entries`. Only a file SQLite reports as
  // corrupt (or one holding a table of another shape, or a folder in its place) is set aside as a
  // damaged copy, logged, and replaced by an empty one. Any other failure (an unreadable file, a
  // read-only folder, a full disk, a lock) leaves the file as it is and returns the reason;
  // `entries` then holds what a read-only look could still find. Never waits for a lock.
  static Result<std::unique_ptr<PrefsDatabase>> Open(const std::filesystem::path& file,
                                                     PrefEntries& entries);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // In one transaction, failing at once if another process holds the write lock: removes every row first if `clearFirst`, then stores each key of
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
