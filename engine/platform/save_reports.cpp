/*
 * Hands each finished save to a single process-wide listener under one mutex, which also covers
 * replacing that listener.
 */
#include "engine/platform/save_reports.h"

#include <mutex>

namespace hc::save_reports {

namespace {
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}
Listener& Current() {
  static Listener listener;
  return listener;
}
void Report(const Save& save) {
  std::lock_guard lock(Guard());
  // The mutex is still held here and is not recursive, so a listener must not save or call
  // SetListener itself.
  if (Current()) Current()(save);
}
}  // namespace

void SetListener(Listener listener) {
  std::lock_guard lock(Guard());
  Current() = std::move(listener);
}

void FileSaved(const std::filesystem::path& file, std::string_view bytes) { Report(Save{file, bytes, nullptr}); }

void PrefsSaved(const std::filesystem::path& file, const PrefEntries& entries) { Report(Save{file, {}, &entries}); }

}  // namespace hc::save_reports
