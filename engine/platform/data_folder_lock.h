#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc {

// An exclusive hold on a data folder for as long as it lives, so that two games never save over
// each other's progress. The hold is a lock on "<folder>/herocity.lock", which names the process
// holding it; the system lets go of it when that process ends, however it ends.
class DataFolderLock {
 public:
  // Takes the hold, or fails saying which process has it.
  static Result<DataFolderLock> Acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}

  int fd_ = -1;
};

}  // namespace hc
