#include "engine/platform/prefs_store.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/platform/log.h"
#include "engine/platform/prefs_database.h"
#include "engine/platform/save_reports.h"

namespace hc {

// Writes are batched into one transaction at Flush rather than written through per Set: the
// game sets keys from per-frame code (sliders, counters), where a commit per Set would cost tens
// of microseconds each time, while the engine flushes at pause, quit and scene change. The flush
// commits with synchronous=FULL, so a flushed value survives an app crash and a power loss
// alike; only changes made since the last flush are lost if the app dies before the next one.

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& file) : file_(file) {
  auto opened = PrefsDatabase::Open(file_, entries_);
  if (opened) {
    database_ = std::move(opened).Value();
  } else {
    Report(Status::Failure(fmt::format(
        "prefs: {}; preferences are kept in memory and saving is tried again at every flush",
        opened.Error())));
  }
}

PrefsStore::~PrefsStore() { Flush(); }

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return defaultValue;
  const auto* value = std::get_if<std::int32_t>(&entry->second);
  return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return defaultValue;
  const auto* value = std::get_if<float>(&entry->second);
  return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&entry->second);
  return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const { return entries_.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return;
  entries_.erase(entry);
  MarkChanged(key);
}

void PrefsStore::DeleteAll() {
  entries_.clear();
  changed_.clear();
  cleared_ = !file_.empty();
}

Status PrefsStore::Flush() {
  if (file_.empty() || (changed_.empty() && !cleared_)) return Status();
  if (!database_) {
    if (Status opened = OpenAgain(); !opened) return Report(std::move(opened));
  }
  Status written = database_->Write(cleared_, entries_, changed_);
  if (!written) return Report(std::move(written));
  if (failing_) log::Info(fmt::format("prefs: saved to {} again", file_));
  failing_ = false;
  changed_.clear();
  cleared_ = false;
  save_reports::PrefsSaved(file_, entries_);
  return written;
}

Status PrefsStore::OpenAgain() {
  PrefEntries fromFile;
  auto opened = PrefsDatabase::Open(file_, fromFile);
  if (!opened) {
    return Status::Failure(fmt::format("prefs: cannot save {} changed keys: {}; they stay in memory",
                                       changed_.size(), opened.Error()));
  }
  database_ = std::move(opened).Value();
  if (!cleared_) {
    for (auto& [key, value] : fromFile) {
      if (!changed_.contains(key)) entries_.insert_or_assign(key, std::move(value));
    }
  }
  return Status();
}

Status PrefsStore::Report(Status failure) {
  if (!failing_) log::EngineError(failure.Message());
  failing_ = true;
  return failure;
}

void PrefsStore::Put(std::string_view key, PrefValue value) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    entry->second = std::move(value);
  }
  MarkChanged(key);
}

// A store without a file has nothing to flush, so it tracks no changes.
void PrefsStore::MarkChanged(std::string_view key) {
  if (!file_.empty() && !changed_.contains(key)) changed_.emplace(key);
}

}  // namespace hc
