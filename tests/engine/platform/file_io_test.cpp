/*
 * Tests reading files and replacing them atomically, with most effort on what remains after a
 * failure. Besides comparing contents, the tests list the folder, so a temporary file left behind
 * counts as an error. Failures are provoked through awkward targets and through a file size limit
 * that stops a write midway. The last test covers the clean-up of temporaries left over from
 * earlier writes.
 */
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/support/temp_folder.h"

namespace hc {
namespace {

// Lists one level only and includes folders and names with a leading dot, so hidden temporaries
// show up too.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Prepares files without the function under test, so a fault there cannot spoil the setup.
void WriteDirectly(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileIoTest, WritesReplaceTheWholeFileAndReadBackByteForByte) {
  testing::TempFolder temp;
  std::filesystem::path file = temp / "Mission.dat";
  // The length is explicit because the text holds a NUL, at which the usual constructor would
  // stop: 22 characters plus 3 raw bytes make 25.
  const std::string first("a longer first version\0\xff\x01", 25);
  // Shorter than the first version, so any tail left over from the old content would show in the
  // comparison.
  const std::vector<std::uint8_t> second = {0x00, 0x01, 0xfe, 0xff, 0x0a};

  ASSERT_TRUE(WriteFileAtomic(file, first));
  Result<std::string> text = ReadTextFile(file);
  ASSERT_TRUE(text) << text.Error();
  EXPECT_EQ(text.Value(), first);

  ASSERT_TRUE(WriteFileAtomic(file, std::span<const std::uint8_t>(second)));
  Result<std::vector<std::uint8_t>> binary = ReadBinaryFile(file);
  ASSERT_TRUE(binary) << binary.Error();
  EXPECT_EQ(binary.Value(), second);
  EXPECT_EQ(Names(temp.Path()), std::set<std::string>{"Mission.dat"});
}

TEST(FileIoTest, WritesAnEmptyFile) {
  testing::TempFolder temp;
  // A default string_view has a null data pointer and length zero, which must still produce a
  // file.
  ASSERT_TRUE(WriteFileAtomic(temp / "empty", std::string_view()));
  Result<std::string> read = ReadTextFile(temp / "empty");
  ASSERT_TRUE(read);
  EXPECT_EQ(read.Value(), "");
}

TEST(FileIoTest, ReadFailuresNameThePathAndTheReason) {
  testing::TempFolder temp;
  Result<std::string> missing = ReadTextFile(temp / "missing.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find((temp / "missing.json").string()), std::string::npos);
  EXPECT_NE(missing.Error().find("No such file or directory"), std::string::npos);

  // Linux can open a folder for reading and fail only when data is read, so this error may arise
  // later than the one for a missing file.
  Result<std::vector<std::uint8_t>> folder = ReadBinaryFile(temp.Path());
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.Error().find("Is a directory"), std::string::npos) << folder.Error();
}

struct FailedWriteCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* target;  // relative to the test's folder
  std::function<void(const testing::TempFolder&)> setUp;
  const char* reason;
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) { *out << c.name; }

class FailedWriteTest : public ::testing::TestWithParam<FailedWriteCase> {};

// Whatever fails, the folder afterwards holds exactly what it held before.
TEST_P(FailedWriteTest, LeavesTheFolderAsItWas) {
  const FailedWriteCase& c = GetParam();
  testing::TempFolder temp;
  WriteDirectly(temp / "keep.dat", "previous");
  // Runs after keep.dat exists, because one case uses that file as if it were a folder, and before
  // the listing, so that whatever it creates counts as already present.
  c.setUp(temp);
  std::set<std::string> before = Names(temp.Path());

  Status written = WriteFileAtomic(temp / c.target, "new content");
  ASSERT_FALSE(written);
  EXPECT_NE(written.Message().find((temp / c.target).string()), std::string::npos)
      << written.Message();
  EXPECT_NE(written.Message().find(c.reason), std::string::npos) << written.Message();
  EXPECT_EQ(Names(temp.Path()), before);
  EXPECT_EQ(ReadTextFile(temp / "keep.dat").Value(), "previous");
}

// The three cases fail at different points of the path: the target itself is a folder, its parent
// does not exist, or its parent is a regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWriteTest,
    ::testing::Values(FailedWriteCase{"TargetIsAFolder", "target",
                                      [](const testing::TempFolder& t) {
                                        std::filesystem::create_directory(t / "target");
                                        WriteDirectly(t / "target" / "inside", "x");
                                      },
                                      "Is a directory"},
                      FailedWriteCase{"FolderMissing", "missing/target",
                                      [](const testing::TempFolder&) {},
                                      "No such file or directory"},
                      FailedWriteCase{"FolderIsAFile", "keep.dat/target",
                                      [](const testing::TempFolder&) {}, "Not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets a file size limit for the test process, so that writing fails part way through.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with an error that the code can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the handler returns, so no write can meet the default action while
  // the limit still applies.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(FileIoTest, AWriteThatFailsPartWayKeepsThePreviousFileWhole) {
  testing::TempFolder temp;
  std::filesystem::path file = temp / "ShopData.json";
  WriteDirectly(file, "{\"old\":true}");
  Status written;
  {
    // With 64 bytes allowed and 4096 to write, the start fits and the rest fails. The block ends
    // before the checks, so that reading back and reporting run without the limit.
    ScopedFileSizeLimit limit(64);
    written = WriteFileAtomic(file, std::string(4096, 'x'));
  }
  ASSERT_FALSE(written);
  EXPECT_NE(written.Message().find("writing"), std::string::npos) << written.Message();
  EXPECT_NE(written.Message().find("File too large"), std::string::npos) << written.Message();
  EXPECT_EQ(ReadTextFile(file).Value(), "{\"old\":true}");
  EXPECT_EQ(Names(temp.Path()), std::set<std::string>{"ShopData.json"});
}

TEST(FileIoTest, StaleTemporariesAreRemovedAndNothingElse) {
  testing::TempFolder temp;
  const std::set<std::string> stale = {".1_CityMissions.dat.tmp-4242-0", ".ShopData.json.tmp-17-305"};
  // Each name misses one part of the pattern of leading dot, ".tmp-", number, dash, number:
  // "notes.tmp-1-2" lacks the dot, ".ShopData.json.tmp-x-1" has a letter for the first number, and
  // ".a.tmp-12-" has no second number.
  const std::set<std::string> kept = {"1_CityMissions.dat", "prefs.sqlite-wal", "notes.tmp-1-2",
                                      ".ShopData.json.tmp-x-1", ".a.tmp-12-", "herocity.lock"};
  for (const std::string& name : stale) WriteDirectly(temp / name, "half a save");
  for (const std::string& name : kept) WriteDirectly(temp / name, "kept");
  // The name fits the pattern, but it is a folder, and only files may be removed.
  std::filesystem::create_directory(temp / ".folder.tmp-1-1");

  EXPECT_EQ(RemoveStaleTemporaries(temp.Path()), stale.size());
  std::set<std::string> expected = kept;
  expected.insert(".folder.tmp-1-1");
  EXPECT_EQ(Names(temp.Path()), expected);
  // A folder that does not exist counts as nothing to remove.
  EXPECT_EQ(RemoveStaleTemporaries(temp / "missing"), 0u);
}

}  // namespace
}  // namespace hc
