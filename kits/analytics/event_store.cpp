/*
 * Keeps analytics events and fatal errors in two tables of one SQLite file. Open creates the
 * folder, opens the file through TryOpen, replaces a damaged file once, and trims both tables
 * before handing out the store. Each append binds its values to a statement prepared at opening,
 * and Run executes it and applies the table's row limit. Appends share the connection and
 * statements, so they take turns under mutex_.
 */
#include "kits/analytics/event_store.h"

#include "engine/platform/damaged_database.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/log.h"

namespace hc::analytics {
namespace {

// NORMAL is enough for a log: an application crash still loses no committed row.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS fatal_errors("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " message TEXT NOT NULL);";
constexpr const char* kInsertEvent = "INSERT INTO events(time, name, parameters) VALUES(?, ?, ?)";
constexpr const char* kInsertFatal = "INSERT INTO fatal_errors(time, message) VALUES(?, ?)";

// One try at opening: either all three handles are set, or all are null and code and reason tell
// why.
struct Attempt {
  sqlite3* db = nullptr;
  sqlite3_stmt* event = nullptr;
  sqlite3_stmt* fatal = nullptr;
  int code = SQLITE_OK;
  std::string reason;
};

// The file itself is at fault (not a database, or tables of another shape), as opposed to its
// folder, its permissions or the disk.
bool IsDamage(int code) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_VTAB,
  // 267, becomes 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

DependencyStatus StatusOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return DependencyStatus::UnavailablePermission;
    default:
      return IsDamage(code) ? DependencyStatus::UnavailableInvalid
                            : DependencyStatus::UnavailableOther;
  }
}

Attempt TryOpen(const std::filesystem::path& file) {
  Attempt a;
  auto fail = [&a](int code) {
    a.code = code;
    // Copied before closing, since the message belongs to the connection. A failed open can still
    // leave a connection that has to be closed, and finalizing a null statement does nothing.
    a.reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(code);
    sqlite3_finalize(a.event);
    sqlite3_finalize(a.fatal);
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    a.event = a.fatal = nullptr;
    return a;
  };
  int code =
      sqlite3_open_v2(file.c_str(), &a.db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (code != SQLITE_OK) return fail(code);
  // Set before the schema runs, so a lock held by another connection is waited for, up to a
  // second, instead of failing at once.
  sqlite3_busy_timeout(a.db, 1000);
  if ((code = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  // Preparing needs the tables to exist, so it follows the schema. It also checks their shape: an
  // existing events table without a `parameters` column passes CREATE TABLE IF NOT EXISTS but
  // fails here with SQLITE_ERROR, which IsDamage counts as damage.
  if ((code = sqlite3_prepare_v2(a.db, kInsertEvent, -1, &a.event, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  if ((code = sqlite3_prepare_v2(a.db, kInsertFatal, -1, &a.fatal, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  return a;
}


sqlite3_int64 Millis(EventStore::TimePoint time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC makes no copy, so the text must outlive the step; Run clears the bindings before
  // the caller's text goes away.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

EventStore::Opened EventStore::Open(const std::filesystem::path& file, std::int64_t mostEvents) {
  Opened opened;
  std::error_code error;
  // A bare file name has no folder to create, and a folder that already exists is no error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    opened.status = DependencyStatus::UnavailableMissing;
    opened.reason = fmt::format("cannot create the folder of {}: {}", file, error.message());
    return opened;
  }
  Attempt a = TryOpen(file);
  // Only damage leads to a fresh file. A locked or unwritable file is left in place and reported
  // below.
  if (!a.db && IsDamage(a.code)) {
    Result<std::filesystem::path> copy = SetAsideDamagedDatabase(file);
    if (!copy) {
      opened.status = DependencyStatus::UnavailableInvalid;
      opened.reason = fmt::format("{} is damaged ({}) and cannot be set aside: {}", file,
                                  a.reason, copy.Error());
      return opened;
    }
    log::EngineError(
        fmt::format("analytics: {} was damaged ({}); kept it as {} and started a new file", file,
                    a.reason, copy.Value()));
    a = TryOpen(file);
  }
  if (!a.db) {
    opened.status = StatusOf(a.code);
    opened.reason = fmt::format("cannot open {}: {}", file, a.reason);
    return opened;
  }
  opened.status = DependencyStatus::Available;
  // The store takes over the connection and both statements, and its destructor releases them.
  opened.store.reset(new EventStore(file, a.db, a.event, a.fatal, mostEvents));
  // A file grown by an older version shrinks to the limits at once.
  for (LogTableLimit* limit : {&opened.store->eventLimit_, &opened.store->fatalLimit_}) {
    // A failed trim is only logged, because the store can still take rows.
    if (Status pruned = limit->Prune(a.db); !pruned) {
      log::EngineError(fmt::format("analytics: {}: {}", file, pruned.Message()));
    }
  }
  return opened;
}

EventStore::EventStore(std::filesystem::path file, sqlite3* db, sqlite3_stmt* event,
                       sqlite3_stmt* fatal, std::int64_t mostEvents)
    : file_(std::move(file)),
      db_(db),
      event_(event),
      fatal_(fatal),
      eventLimit_("events", mostEvents),
      fatalLimit_("fatal_errors", kMostFatalErrors) {}

EventStore::~EventStore() {
  // Statements go first; with one still open, sqlite3_close_v2 would put off the real close.
  sqlite3_finalize(event_);
  sqlite3_finalize(fatal_);
  sqlite3_close_v2(db_);
}

Status EventStore::AppendEvent(TimePoint time, std::string_view name,
                               std::span<const EventParameter> parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // Parameters keep their order, and a repeated name keeps its first place with its last value:
  // level=1, mode=a, level=2 gives {"level":"2","mode":"a"}.
  for (const EventParameter& p : parameters) object[p.name] = p.value;
  // Invalid UTF-8 is replaced with U+FFFD here, where the default handler would throw.
  std::string json = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Held from the first bind to the reset in Run, so two threads cannot mix values in the shared
  // statement. The JSON is built beforehand to keep the lock short.
  std::lock_guard lock(mutex_);
  sqlite3_bind_int64(event_, 1, Millis(time));
  BindText(event_, 2, name);
  BindText(event_, 3, json);
  return Run(event_, "the event", eventLimit_);
}

Status EventStore::AppendFatalError(TimePoint time, std::string_view message) {
  std::lock_guard lock(mutex_);
  sqlite3_bind_int64(fatal_, 1, Millis(time));
  BindText(fatal_, 2, message);
  return Run(fatal_, "the fatal error", fatalLimit_);
}

// The caller must hold mutex_ and have bound every value.
Status EventStore::Run(sqlite3_stmt* statement, std::string_view what, LogTableLimit& limit) {
  int code = sqlite3_step(statement);
  // Read before the reset, since later calls on the connection may overwrite the message.
  std::string reason = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE) {
    return Status::Failure(
        fmt::format("analytics: cannot append {} to {}: {}", what, file_, reason));
  }
  // The row is already stored at this point, so this failure means the trimming failed, not that
  // the row was lost.
  if (Status pruned = limit.Appended(db_); !pruned) return Status::Failure(fmt::format("analytics: {}: {}", file_, pruned.Message()));
  return Status();
}

}  // namespace hc::analytics
