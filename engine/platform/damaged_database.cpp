#include "engine/platform/damaged_database.h"

#include <fmt/format.h>
#include <fmt/std.h>

namespace hc {

std::filesystem::path DamagedCopyOf(const std::filesystem::path& file) {
  return file.string() + ".damaged";
}

Status SetAsideDamagedDatabase(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path copy = DamagedCopyOf(file);
  std::filesystem::rename(file, copy, error);
  if (error) return Status::Failure(fmt::format("cannot move it to {}: {}", copy, error.message()));
  for (const char* journal : {"-wal", "-journal"}) {
    std::filesystem::path from = file.string() + journal;
    if (std::filesystem::exists(from, error)) {
      std::filesystem::rename(from, copy.string() + journal, error);
      if (error) std::filesystem::remove(from, error);
    }
  }
  std::filesystem::remove(file.string() + "-shm", error);
  return Status();
}

}  // namespace hc
