#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/log_table_limit.h"
#include "engine/platform/status.h"
#include "kits/analytics/dependency_status.h"
#include "kits/analytics/event_parameter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc::analytics {

// The SQLite file of the analytics service. Table "events": time (milliseconds since the Unix
// epoch), name, parameters (a JSON object of texts, "{}" for none). Table "fatal_errors": time
// and message of each uncaught error reported as fatal. Each table keeps its newest rows only,
// so the file stops growing. Usable from any thread, so that a failing thread can report its
// own error.
class EventStore {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct Opened {
    std::unique_ptr<EventStore> store;  // null unless status is Available
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::string reason;  // what failed, when it did
  };

  // Creates the file's folder if needed and opens or creates the file. A file that is not a
  // usable analytics file is kept beside as a damaged copy and replaced by a new one.
  static Opened Open(const std::filesystem::path& file, std::int64_t mostEvents = kMostEvents);

  // About a player's hour of events; fatal errors are far fewer.
  static constexpr std::int64_t kMostEvents = 20000;
  static constexpr std::int64_t kMostFatalErrors = 1000;

  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  // A name repeated among the parameters keeps its last value. Texts that are not UTF-8 have
  // U+FFFD in place of their stray bytes inside the JSON; the name column keeps its bytes.
  Status AppendEvent(TimePoint time, std::string_view name,
                     std::span<const EventParameter> parameters);
  Status AppendFatalError(TimePoint time, std::string_view message);

  const std::filesystem::path& File() const { return file_; }

 private:
  EventStore(std::filesystem::path file, sqlite3* db, sqlite3_stmt* event, sqlite3_stmt* fatal,
             std::int64_t mostEvents);
  Status Run(sqlite3_stmt* statement, std::string_view what, LogTableLimit& limit);

  std::filesystem::path file_;
  std::mutex mutex_;  // one bind-step-reset at a time
  sqlite3* db_;
  sqlite3_stmt* event_;
  sqlite3_stmt* fatal_;
  LogTableLimit eventLimit_;  // guarded by mutex_, as the two below
  LogTableLimit fatalLimit_;
};

}  // namespace hc::analytics
