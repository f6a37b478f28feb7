#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/prefs_value.h"
#include "engine/platform/status.h"

namespace hc {

class PrefsDatabase;

// The persistent key/value store of 32-bit ints, 32-bit floats and texts. Reads and writes go to
// memory at once; changes reach the file, durably, at Flush (and when the store is destroyed).
// Not thread-safe: the game uses it from the main thread only.
class PrefsStore {
 public:
  // A store in memory only.
  PrefsStore();
  // A store backed by the SQLite file `file`, created if missing. A file SQLite reports as corrupt
  // is set aside and replaced. A file that cannot be used now (unreadable, a read-only folder, a
  // full disk, a lock) is left as it is: the store works in memory, says so once, and tries the
  // file again at every flush. Never throws.
  explicit PrefsStore(const std::filesystem::path& file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key that is missing or holds another type reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // A write replaces the key's value and its type.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last flush in one durable transaction, first opening the file
  // if it could not be opened before; its entries then fill in the keys this run has not
  // touched. On failure the changes are kept for the next flush, and the error is logged unless
  // the previous attempt already failed.
  Status Flush();

  const PrefEntries& Entries() const { return entries_; }
  // Whether the store has a file open behind it.
  bool Persistent() const { return database_ != nullptr; }

 private:
  void Put(std::string_view key, PrefValue value);
  void MarkChanged(std::string_view key);
  Status OpenAgain();
  // Logs the failure once per run of failures.
  Status Report(Status failure);

  std::filesystem::path file_;  // empty for a store in memory only
  PrefEntries entries_;
  std::unique_ptr<PrefsDatabase> database_;
  std::set<std::string, std::less<>> changed_;
  bool cleared_ = false;
  bool failing_ = false;  // the last open or flush failed and was logged
};

}  // namespace hc
