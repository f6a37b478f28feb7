#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/status.h"
#include "kits/ads/ad_request.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hc::ads {

// The SQLite file that keeps every ad request: table "requests", one row per request with its
// time (milliseconds since the Unix epoch), operation and parameters (JSON text).
class AdRequestLog {
 public:
  // Opens or creates `file`. A file that is not a usable log is kept beside as
  // "<file>.damaged" and replaced by a new one.
  static Result<std::unique_ptr<AdRequestLog>> Open(const std::filesystem::path& file);

  ~AdRequestLog();
  AdRequestLog(const AdRequestLog&) = delete;
  AdRequestLog& operator=(const AdRequestLog&) = delete;

  Status Append(const AdRequest& request);

  const std::filesystem::path& File() const { return file_; }

 private:
  AdRequestLog(std::filesystem::path file, sqlite3* db, sqlite3_stmt* insert);

  std::filesystem::path file_;
  sqlite3* db_;
  sqlite3_stmt* insert_;
};

}  // namespace hc::ads
