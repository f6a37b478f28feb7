/*
 * Takes an exclusive flock on a file in the data folder and ties it to a move-only object. Acquire
 * opens the file, tries the lock without waiting, then writes its process id, which a refused
 * second process reads through HolderOf for its message. The lock lives with the open descriptor,
 * so moving the object hands it over and closing the descriptor ends it.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace hc {
namespace {

constexpr const char* kLockFile = "herocity.lock";

std::string Reason(int error) { return std::generic_category().message(error); }

// The holder's process id as it wrote it, or a description when it is not there yet.
std::string HolderOf(int fd) {
  char text[32] = {};
  ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid(text, count > 0 ? static_cast<std::size_t>(count) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  // Empty when the holder has the lock but has not yet written its id.
  return pid.empty() ? "another process (still starting)" : "process " + pid;
}

}  // namespace

Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
  using Acquired = Result<DataFolderLock>;
  std::filesystem::path file = folder / kLockFile;
  // Opened without O_TRUNC, since the lock is not held yet and truncating would erase the current
  // holder's id. O_CLOEXEC keeps programs the game starts from inheriting the descriptor and
  // holding the lock after the game ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Acquired::Failure(fmt::format("cannot lock the data folder {}: opening {} failed: {}", folder, file, Reason(errno)));
  // Owns the descriptor from here on, so the failure returns below close it.
  DataFolderLock lock(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error == EWOULDBLOCK) {
      return Acquired::Failure(fmt::format("the data folder {} is in use by {}; only one game may use it at a time",
                                           folder, HolderOf(fd)));
    }
    return Acquired::Failure(fmt::format("cannot lock the data folder {}: {}", folder, Reason(error)));
  }
  std::string pid = fmt::format("{}\n", ::getpid());
  // The name of the holder is for the message of a second game only; the lock holds without it.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return lock;
}

// The -1 left behind keeps the moved-from object's destructor from closing the descriptor and
// dropping the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace hc
