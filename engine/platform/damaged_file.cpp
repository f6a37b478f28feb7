#include "engine/platform/damaged_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <stdio.h>

#include <cerrno>
#include <system_error>

namespace hc {
namespace {

// Copies are numbered up to this; a folder holding that many is left for the player to tidy.
constexpr int kMaxCopies = 1000;

std::filesystem::path CopyName(const std::filesystem::path& file, int number) {
  return number == 1 ? file.string() + ".damaged" : fmt::format("{}.damaged-{}", file.string(), number);
}

// Renames without replacing an existing target. File systems without RENAME_NOREPLACE fall back
// to a check before the rename, which only another writer in the same folder could race.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  std::error_code error;
  if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Result<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file) {
  for (int number = 1; number <= kMaxCopies; ++number) {
    std::filesystem::path copy = CopyName(file, number);
    int error = RenameNoReplace(file, copy);
    if (error == 0) return copy;
    if (error != EEXIST) {
      return Result<std::filesystem::path>::Failure(
          fmt::format("cannot move it to {}: {}", copy, std::generic_category().message(error)));
    }
  }
  return Result<std::filesystem::path>::Failure(
      fmt::format("cannot move it aside: {} damaged copies of it already exist", kMaxCopies));
}

}  // namespace hc
