/*
 * Appends each save the engine reports to a file as one line of JSON. Open makes the descriptor,
 * and the private constructor installs a listener that writes what Line builds. The destructor
 * removes the listener before closing the descriptor, so that a later save is not written to a
 * closed one.
 */
#include "app/save_report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <fmt/std.h>
#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/platform/save_reports.h"

namespace hc::app {

namespace {

// Two digits a byte, high half first: 0x3f gives "3f". The bytes are read as unsigned, or those
// from 0x80 up could index kDigits below zero.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

nlohmann::json Line(const save_reports::Save& save) {
  nlohmann::json line = {{"file", save.file.filename().string()}};
  if (save.prefs) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : *save.prefs)
      std::visit([&prefs, &key](const auto& v) { prefs[key] = v; }, value);
    line["prefs"] = std::move(prefs);
  } else {
    line["size"] = save.bytes.size();
    if (save.bytes.size() <= SaveReportFile::kMostReportedBytes) line["hex"] = Hex(save.bytes);
  }
  return line;
}

}  // namespace

Result<SaveReportFile> SaveReportFile::Open(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0)
    return Result<SaveReportFile>::Failure(
        fmt::format("--save-report: cannot open {}: {}", file, std::generic_category().message(errno)));
  return SaveReportFile(fd);
}

// The listener captures the descriptor and not `this`, so it goes on working when the object is
// moved.
SaveReportFile::SaveReportFile(int fd) : fd_(fd) {
  save_reports::SetListener([fd](const save_reports::Save& save) {
    // Indent -1 keeps the record on one line. Bytes that are not UTF-8 are replaced; the library's
    // default would throw on them.
    const std::string text = Line(save).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // O_APPEND writes of a line land whole; a short write would only come from a full disk.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      log::EngineError(fmt::format("--save-report: a line was not written whole: {}",
                                   std::generic_category().message(errno)));
  });
}

// Leaves -1 behind, so the moved-from object's destructor neither drops the listener nor closes
// the descriptor.
SaveReportFile::SaveReportFile(SaveReportFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveReportFile::~SaveReportFile() {
  if (fd_ < 0) return;
  save_reports::SetListener(nullptr);
  ::close(fd_);
}

}  // namespace hc::app
