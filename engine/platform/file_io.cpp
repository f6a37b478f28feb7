/*
 * Reads whole files in chunks up to a size limit, and replaces files by way of a temporary one. A
 * write goes through a fixed order: create the temporary, write, sync, close, rename over the
 * target, sync the folder, then report the save. Until the rename the target is untouched, so an
 * earlier failure only has to delete the temporary. TemporaryBeside and IsTemporaryName must agree
 * on the name's shape, because RemoveStaleTemporaries deletes whatever matches it.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <cerrno>
#include <limits>
#include <system_error>

#include "engine/platform/save_reports.h"

namespace hc {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// Closes on every path out of a read or write.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }
  // Closes now so that a failing close (a deferred write error) can be reported.
  int Close() {
    int result = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a number that another open
    // file may have taken since.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

template <typename Bytes>
Result<Bytes> ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    return Result<Bytes>::Failure(fmt::format("cannot open {}: {}", path, Reason(errno)));
  }
  Bytes bytes;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      return Result<Bytes>::Failure(fmt::format("cannot read {}: {}", path, Reason(errno)));
    }
    if (count == 0) break;
    // Subtracting cannot wrap, as bytes.size() never passes maxBytes, whereas adding could
    // overflow near the largest size. With a limit of 100000, a first chunk of 65536 leaves room
    // for 34464 more.
    if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) {
      return Result<Bytes>::Failure(
          fmt::format("{} is larger than {} bytes; it was not read", path, maxBytes));
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t count = ::write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    // A write may accept only part of the data, so the loop goes on from the first byte not yet
    // taken.
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique within the process and across processes sharing the folder.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the counter separates writes within one: process 1234
  // first writes "save.json" through ".save.json.tmp-1234-0". Staying in the target's folder keeps
  // the later rename on one file system.
  return path.parent_path() /
         fmt::format(".{}{}{}-{}", path.filename().string(), kTemporaryMark, ::getpid(), counter.fetch_add(1));
}

// Whether `name` has the shape TemporaryBeside gives: ".<file>.tmp-<pid>-<count>".
bool IsTemporaryName(std::string_view name) {
  // Searches from the end, since the target's own name may contain the mark too.
  std::size_t mark = name.rfind(kTemporaryMark);
  // A mark before index 2 would leave no file name between the leading dot and the mark, as in
  // "..tmp-1-2".
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  std::size_t dash = numbers.find('-');
  auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(numbers.substr(0, dash)) && digits(numbers.substr(dash + 1));
}

Status SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return Status::Failure(Reason(errno));
  // Some file systems cannot sync a folder; the rename is then as durable as they allow.
  if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
    return Status::Failure(Reason(errno));
  }
  return Status();
}

}  // namespace

Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return ReadAll<std::string>(path, maxBytes);
}

Result<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path) {
  return ReadAll<std::vector<std::uint8_t>>(path, std::numeric_limits<std::size_t>::max());
}

Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  auto failure = [&](std::string_view step, int error) {
    return Status::Failure(fmt::format("cannot write {}: {} failed: {}; the previous file is kept",
                                       path, step, Reason(error)));
  };
  if (!path.has_filename()) return failure("naming the file", EISDIR);

  // A bare file name has an empty parent path, which could not be opened for syncing; it means the
  // working folder.
  std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::filesystem::path temporary = TemporaryBeside(path);
  // O_EXCL fails on a name that already exists instead of writing into someone else's file.
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.Get() < 0) return failure("creating a temporary file", errno);

  auto discard = [&](std::string_view step) {
    // Saved first, because the close and unlink below may overwrite errno before the message is
    // built.
    int error = errno;
    // After a failed Close the descriptor is already -1 and must not be closed again.
    if (file.Get() >= 0) file.Close();
    ::unlink(temporary.c_str());
    return failure(step, error);
  };
  if (!WriteAll(file.Get(), bytes.data(), bytes.size())) return discard("writing");
  // The data must reach the disk before the rename does, or a crash could leave the target's name
  // on incomplete content.
  if (::fsync(file.Get()) != 0) return discard("syncing");
  if (file.Close() != 0) return discard("closing");
  if (::rename(temporary.c_str(), path.c_str()) != 0) return discard("replacing the file");

  // The rename itself lasts through a crash only once the folder is synced. A failure here comes
  // after the replacement, so it has its own message and skips the save report.
  if (Status synced = SyncFolder(folder); !synced) {
    return Status::Failure(
        fmt::format("wrote {} but syncing its folder failed: {}; the new content is in place", path,
                    synced.Message()));
  }
  save_reports::FileSaved(path, bytes);
  return Status();
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    // Kept apart from `error`, which ends the loop, so one entry that cannot be examined or
    // removed does not stop the rest.
    std::error_code ignored;
    if (it->is_regular_file(ignored) && IsTemporaryName(it->path().filename().native()) &&
        std::filesystem::remove(it->path(), ignored)) {
      ++removed;
    }
  }
  return removed;
}

Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace hc
