/*
 * Sets a database aside together with its journals, the main file first because its new name
 * decides theirs.
 */
#include "engine/platform/damaged_database.h"

#include "engine/platform/damaged_file.h"

namespace hc {

Result<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file) {
  Result<std::filesystem::path> copy = SetAsideDamagedFile(file);
  if (!copy) return copy;
  std::error_code error;
  for (const char* journal : {"-wal", "-journal"}) {
    std::filesystem::path from = file.string() + journal;
    if (std::filesystem::exists(from, error)) {
      std::filesystem::rename(from, copy.Value().string() + journal, error);
      // A journal that cannot be moved is deleted, as one left here would pair with the next
      // database of this name.
      if (error) std::filesystem::remove(from, error);
    }
  }
  std::filesystem::remove(file.string() + "-shm", error);
  return copy;
}

}  // namespace hc
