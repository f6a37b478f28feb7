/*
 * Chooses, creates and remembers one process-wide folder for saved data. Resolve only picks a
 * path; Prepare and Set also create it and store it in `current`, which Path returns, running
 * Prepare itself on first use. The mutex covers just the stored path, so folders are created
 * outside it.
 */
#include "engine/platform/data_folder.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/log.h"

namespace hc {
namespace {

std::mutex mutex;
std::optional<std::filesystem::path> current;  // guarded by mutex

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

Status Create(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) {
    return Status::Failure(fmt::format("cannot create data folder {}: {}", path, error.message()));
  }
  return Status();
}

}  // namespace

Result<std::filesystem::path> DataFolder::Resolve(const std::filesystem::path& explicitFolder) {
  if (!explicitFolder.empty()) return explicitFolder;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
      xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "herocity";
  }
  if (const char* home = NonEmptyEnv("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "herocity";
  }
  return Result<std::filesystem::path>::Failure(
      "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
}

Status DataFolder::Prepare(const std::filesystem::path& explicitFolder) {
  Result<std::filesystem::path> resolved = Resolve(explicitFolder);
  if (!resolved) return Status::Failure(resolved.Error());
  if (Status created = Create(resolved.Value()); !created) return created;
  // Stored only once the folder exists, so a failed Prepare leaves the earlier choice current.
  std::lock_guard lock(mutex);
  current = std::move(resolved).Value();
  return Status();
}

void DataFolder::Set(const std::filesystem::path& path) {
  if (Status created = Create(path); !created) log::EngineError(created.Message());
  std::lock_guard lock(mutex);
  current = path;
}

std::filesystem::path DataFolder::Path() {
  {
    // This scope releases the lock before Prepare and Set below, which take the same non-recursive
    // mutex and would deadlock.
    std::lock_guard lock(mutex);
    if (current) return *current;
  }
  if (Status prepared = Prepare(); !prepared) {
    log::EngineError(fmt::format("{}; using the working folder", prepared.Message()));
    Set(".");
  }
  std::lock_guard lock(mutex);
  // Filled on either branch by now, because Set stores its path even when creating the folder
  // fails, and nothing empties `current` again.
  return *current;
}

}  // namespace hc
