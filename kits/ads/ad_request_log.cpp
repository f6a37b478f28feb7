/*
 * Stores ad requests in a SQLite file through one insert statement that is prepared at open and
 * reused for each append. Open tries the file, sets a damaged one aside and tries once more, then
 * hands the connection and statement to the log object, which releases them in its destructor.
 * LogTableLimit prunes the table at open and is told of each inserted row.
 */
#include "kits/ads/ad_request_log.h"

#include "engine/platform/damaged_database.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>

#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace hc::ads {
namespace {

// NORMAL is enough for a log: an application crash still loses no committed row.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS requests("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " operation TEXT NOT NULL,"
    " parameters TEXT NOT NULL);";
constexpr const char* kInsert = "INSERT INTO requests(time, operation, parameters) VALUES(?, ?, ?)";

// On success db and insert are both set and the caller owns them; on failure db is null and reason
// says why.
struct Attempt {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  std::string reason;
  // The file itself is at fault (not a database, or a table of another shape), as opposed to
  // its folder or a lock.
  bool damaged = false;
};

Attempt TryOpen(const std::filesystem::path& file) {
  Attempt a;
  auto fail = [&a](int code) {
    // The message belongs to the connection, so it is copied before the close below.
    a.reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(code);
    // The low byte is the primary code: SQLITE_CORRUPT_VTAB, 267, gives 11, which is
    // SQLITE_CORRUPT and counts as damage.
    int primary = code & 0xff;
    a.damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    return a;
  };
  int code =
      sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code);
  // Waits up to a second for another connection's lock before a statement gives up with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(a.db, 1000);
  if ((code = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  // CREATE TABLE IF NOT EXISTS leaves an existing table of another shape alone, so a missing
  // column shows up here as SQLITE_ERROR.
  if ((code = sqlite3_prepare_v2(a.db, kInsert, -1, &a.insert, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  return a;
}


}  // namespace

Result<std::unique_ptr<AdRequestLog>> AdRequestLog::Open(const std::filesystem::path& file,
                                                          std::int64_t mostRequests) {
  using Opened = Result<std::unique_ptr<AdRequestLog>>;
  Attempt a = TryOpen(file);
  if (!a.db && a.damaged) {
    Result<std::filesystem::path> copy = SetAsideDamagedDatabase(file);
    if (!copy) {
      return Opened::Failure(fmt::format("ads: {} is damaged ({}) and cannot be set aside: {}",
                                         file, a.reason, copy.Error()));
    }
    log::EngineError(fmt::format("ads: {} was damaged ({}); kept it as {} and started a new log",
                                 file, a.reason, copy.Value()));
    a = TryOpen(file);
  }
  if (!a.db) {
    return Opened::Failure(fmt::format("ads: cannot open the request log {}: {}", file, a.reason));
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<AdRequestLog> log(new AdRequestLog(file, a.db, a.insert, mostRequests));
  // A log grown by an older version shrinks to the limit at once.
  if (Status pruned = log->limit_.Prune(log->db_); !pruned) log::EngineError(fmt::format("ads: {}: {}", file, pruned.Message()));
  return Opened(std::move(log));
}

AdRequestLog::AdRequestLog(std::filesystem::path file, sqlite3* db, sqlite3_stmt* insert, std::int64_t mostRequests)
    : file_(std::move(file)), db_(db), insert_(insert), limit_("requests", mostRequests) {}

AdRequestLog::~AdRequestLog() {
  // The statement goes first, as close_v2 defers freeing a connection that still has open
  // statements.
  sqlite3_finalize(insert_);
  sqlite3_close_v2(db_);
}

Status AdRequestLog::Append(const AdRequest& request) {
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(request.time.time_since_epoch())
          .count();
  // JSON text must be UTF-8: a stray byte in a parameter becomes U+FFFD rather than losing
  // the row.
  std::string parameters =
      request.parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  sqlite3_bind_int64(insert_, 1, millis);
  // SQLITE_STATIC makes no copy, so both strings must stay alive until the bindings are cleared
  // below.
  sqlite3_bind_text64(insert_, 2, request.operation.data(), request.operation.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
  sqlite3_bind_text64(insert_, 3, parameters.data(), parameters.size(), SQLITE_STATIC, SQLITE_UTF8);
  int code = sqlite3_step(insert_);
  // Read before the reset and clear, which may replace the connection's last error.
  std::string reason = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  if (code != SQLITE_DONE) {
    return Status::Failure(
        fmt::format("ads: cannot append {} to {}: {}", request.operation, file_, reason));
  }
  if (Status pruned = limit_.Appended(db_); !pruned) return Status::Failure(fmt::format("ads: {}: {}", file_, pruned.Message()));
  return Status();
}

}  // namespace hc::ads
