#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc::app {

// While alive, appends one JSON line per finished save to a file: {"file": name, "prefs":
// {key: value}} for a preferences flush, {"file": name, "size": n, "hex": bytes} for a whole
// file (the bytes only up to kMostReportedBytes). Each line is written whole with one write, so a
// process killed at any moment leaves complete lines only.
class SaveReportFile {
 public:
  static constexpr std::size_t kMostReportedBytes = 64 * 1024;

  static Result<SaveReportFile> Open(const std::filesystem::path& file);
  SaveReportFile(SaveReportFile&& other) noexcept;
  SaveReportFile& operator=(SaveReportFile&&) = delete;
  SaveReportFile(const SaveReportFile&) = delete;
  ~SaveReportFile();

 private:
  explicit SaveReportFile(int fd);
  int fd_ = -1;
};

}  // namespace hc::app
