#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/platform/log_table_limit.h"
#include "engine/platform/status.h"
#include "kits/ads/ad_request.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc::ads {

// The SQLite file that keeps the newest ad requests: table "requests", one row per request with
// its time (milliseconds since the Unix epoch), operation and parameters (JSON text). Older rows
// are deleted as new ones come, so the file stops growing at some megabytes.
class AdRequestLog {
 public:
  // Opens or creates `file`. A file that is not a usable log is kept beside as
  // a damaged copy and replaced by a new one.
  static Result<std::unique_ptr<AdRequestLog>> Open(const std::filesystem::path& file,
                                                    std::int64_t mostRequests = kMostRequests);

  // About a player's hour of requests.
  static constexpr std::int64_t kMostRequests = 20000;

  ~AdRequestLog();
  AdRequestLog(const AdRequestLog&) = delete;
  AdRequestLog& operator=(const AdRequestLog&) = delete;

  Status Append(const AdRequest& request);

  const std::filesystem::path& File() const { return file_; }

 private:
  AdRequestLog(std::filesystem::path file, sqlite3* db, sqlite3_stmt* insert, std::int64_t mostRequests);

  std::filesystem::path file_;
  sqlite3* db_;
  sqlite3_stmt* insert_;
  LogTableLimit limit_;
};

}  // namespace hc::ads
