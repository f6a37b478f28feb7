#include "engine/platform/prefs_database.h"

#include "engine/platform/damaged_database.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <limits>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/platform/log.h"

namespace hc {
namespace {

// The type column; stored on disk, so the numbers never change.
enum TypeCode : int { kInt = 0, kFloat = 1, kText = 2 };

// Text columns may hold an empty value, for which SQLite hands back no pointer.
std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// Floats are stored as their bit pattern: a REAL column would turn NaN into NULL and may lose
// the sign of zero.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL);";

struct Handles {
  sqlite3* db = nullptr;
  sqlite3_stmt* store = nullptr;
  sqlite3_stmt* remove = nullptr;
};

struct Attempt {
  Handles handles;       // set on success
  std::string reason;    // set on failure
  bool damaged = false;  // the file itself is at fault, as opposed to its folder or a lock
};

// Whether the file itself is at fault, as opposed to its permissions, its folder, the disk or a
// lock: only then may it be set aside. `reading` is true while the prefs table is being read, where
// a generic error means a table of another shape.
bool IsDamage(int code, bool reading, const std::filesystem::path& file) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    case SQLITE_ERROR:
      return reading;
    case SQLITE_CANTOPEN: {
      std::error_code error;
      auto type = std::filesystem::status(file, error).type();
      return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
             type != std::filesystem::file_type::none;
    }
    default:
      return false;
  }
}

void Close(Handles& handles) {
  sqlite3_finalize(handles.store);
  sqlite3_finalize(handles.remove);
  sqlite3_close_v2(handles.db);
  handles = Handles{};
}

std::string QuickCheck(sqlite3* db, int& code) {
  std::vector<std::string> rows;
  code = sqlite3_exec(
      db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
        return 0;
      },
      &rows, nullptr);
  if (code != SQLITE_OK) return sqlite3_errmsg(db);
  if (rows.size() == 1 && rows[0] == "ok") return {};
  code = SQLITE_CORRUPT;
  return rows.empty() ? "integrity check gave no answer" : "integrity check: " + rows[0];
}

// False for a row whose type code and stored value do not fit together.
bool ReadValue(sqlite3_stmt* row, PrefValue& value) {
  sqlite3_int64 type = sqlite3_column_int64(row, 1);
  int storage = sqlite3_column_type(row, 2);
  if (type == kText && storage == SQLITE_TEXT) {
    value = ColumnText(row, 2);
    return true;
  }
  if (storage != SQLITE_INTEGER) return false;
  sqlite3_int64 number = sqlite3_column_int64(row, 2);
  if (type == kInt && number >= std::numeric_limits<std::int32_t>::min() &&
      number <= std::numeric_limits<std::int32_t>::max()) {
    value = static_cast<std::int32_t>(number);
    return true;
  }
  if (type == kFloat && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
    value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
    return true;
  }
  return false;
}

// Reads without writing, so that a file found damaged is set aside exactly as it was found.
int Load(sqlite3* db, PrefEntries& entries, int& malformed) {
  sqlite3_stmt* select = nullptr;
  int code =
      sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                         -1, &select, nullptr);
  if (code != SQLITE_OK) return code;
  int step = sqlite3_step(select);
  sqlite3_finalize(select);
  if (step == SQLITE_DONE) return SQLITE_OK;  // a new file
  if (step != SQLITE_ROW) return step;

  code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  while (code == SQLITE_OK) {
    int row = sqlite3_step(select);
    if (row == SQLITE_DONE) break;
    if (row != SQLITE_ROW) {
      code = row;
      break;
    }
    PrefValue value;
    if (!ReadValue(select, value) || sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      ++malformed;
      continue;
    }
    entries.insert_or_assign(ColumnText(select, 0), std::move(value));
  }
  sqlite3_finalize(select);
  return code;
}

Attempt TryOpen(const std::filesystem::path& file, PrefEntries& entries, int& malformed) {
  Attempt attempt;
  Handles& h = attempt.handles;
  bool reading = false;
  auto fail = [&](int code, std::string reason) {
    attempt.reason = std::move(reason);
    attempt.damaged = IsDamage(code, reading, file);
    Close(h);
    if (attempt.damaged) {
      entries.clear();
      malformed = 0;
    }
    return std::move(attempt);
  };

  int code =
      sqlite3_open_v2(file.c_str(), &h.db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) return fail(code, h.db ? sqlite3_errmsg(h.db) : sqlite3_errstr(code));
  if (std::string problem = QuickCheck(h.db, code); code != SQLITE_OK) {
    return fail(code, std::move(problem));
  }
  reading = true;
  if ((code = Load(h.db, entries, malformed)) != SQLITE_OK) return fail(code, sqlite3_errmsg(h.db));
  reading = false;
  if ((code = sqlite3_exec(h.db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(code, sqlite3_errmsg(h.db));
  }
  code = sqlite3_prepare_v2(h.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                            -1, &h.store, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v2(h.db, "DELETE FROM prefs WHERE key = ?", -1, &h.remove, nullptr);
  }
  if (code != SQLITE_OK) return fail(code, sqlite3_errmsg(h.db));
  return attempt;
}

bool ReadOnly(const std::string& name, int flags, PrefEntries& entries) {
  sqlite3* db = nullptr;
  PrefEntries found;
  int malformed = 0;
  bool read = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
                  SQLITE_OK &&
              Load(db, found, malformed) == SQLITE_OK;
  sqlite3_close_v2(db);
  if (read) entries = std::move(found);
  return read;
}

// Fills `entries` from a file the read-write open could not use, so that the run starts from the
// player's values; leaves them untouched if even that fails. In a read-only folder SQLite cannot
// make the shared-memory file a WAL reader needs; a file with no WAL beside it is then read as
// immutable, which it is while nobody can write there.
void ReadWhatCanBeRead(const std::filesystem::path& file, PrefEntries& entries) {
  if (ReadOnly(file.string(), 0, entries)) return;
  std::error_code error;
  if (std::filesystem::exists(file.string() + "-wal", error) || error) return;
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    uri += std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' ? std::string(1, static_cast<char>(c))
                                                                           : fmt::format("%{:02X}", c);
  }
  ReadOnly(uri + "?immutable=1", SQLITE_OPEN_URI, entries);
}

}  // namespace

Result<std::unique_ptr<PrefsDatabase>> PrefsDatabase::Open(const std::filesystem::path& file,
                                                           PrefEntries& entries) {
  using Opened = Result<std::unique_ptr<PrefsDatabase>>;
  int malformed = 0;
  Attempt attempt = TryOpen(file, entries, malformed);
  if (!attempt.handles.db && attempt.damaged) {
    Result<std::filesystem::path> copy = SetAsideDamagedDatabase(file);
    if (!copy) {
      return Opened::Failure(fmt::format("{} is damaged ({}) and {}; the file is left as it is",
                                         file, attempt.reason, copy.Error()));
    }
    log::EngineError(
        fmt::format("prefs: {} is damaged ({}); kept it as {} and started with empty preferences",
                    file, attempt.reason, copy.Value()));
    attempt = TryOpen(file, entries, malformed);
  }
  if (!attempt.handles.db) {
    if (!attempt.damaged) ReadWhatCanBeRead(file, entries);
    return Opened::Failure(fmt::format("cannot open {}: {}; the file is left as it is", file, attempt.reason));
  }
  if (malformed > 0) {
    log::EngineError(fmt::format("prefs: skipped {} malformed entries in {}", malformed, file));
  }
  const Handles& h = attempt.handles;
  return Opened(std::unique_ptr<PrefsDatabase>(new PrefsDatabase(file, h.db, h.store, h.remove)));
}

PrefsDatabase::PrefsDatabase(std::filesystem::path file, sqlite3* db, sqlite3_stmt* store,
                             sqlite3_stmt* remove)
    : file_(std::move(file)), db_(db), store_(store), remove_(remove) {}

PrefsDatabase::~PrefsDatabase() {
  Handles handles{db_, store_, remove_};
  Close(handles);
}

Status PrefsDatabase::Write(bool clearFirst, const PrefEntries& entries,
                            const std::set<std::string, std::less<>>& changed) {
  auto failure = [&](std::string_view step) {
    std::string reason = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Status::Failure(
        fmt::format("prefs: cannot save {} changed keys to {}: {} failed: {}; they stay in memory",
                    changed.size(), file_, step, reason));
  };
  auto run = [](sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
  };
  auto bindKey = [](sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  };

  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure("starting a transaction");
  }
  if (clearFirst &&
      sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure("deleting all keys");
  }
  for (const std::string& key : changed) {
    auto entry = entries.find(key);
    if (entry == entries.end()) {
      bindKey(remove_, key);
      if (!run(remove_)) return failure("deleting a key");
      continue;
    }
    bindKey(store_, key);
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            sqlite3_bind_int(store_, 2, kInt);
            sqlite3_bind_int64(store_, 3, value);
          } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_int(store_, 2, kFloat);
            sqlite3_bind_int64(store_, 3, std::bit_cast<std::uint32_t>(value));
          } else {
            sqlite3_bind_int(store_, 2, kText);
            sqlite3_bind_text64(store_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
          }
        },
        entry->second);
    if (!run(store_)) return failure("storing a key");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure("committing");
  }
  return Status();
}

}  // namespace hc
