/*
 * Tests how the data folder is chosen, created and locked. Resolution depends on an explicit path
 * and two environment variables, which ScopedEnv changes for the length of a test. Prepare and Set
 * change the current folder that Path reports, which is state shared by the process. The lock
 * tests show that a second holder is refused until the first one goes out of scope.
 */
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace hc {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied, because the pointer from getenv may become invalid once the variable
  // changes. A null value clears the variable, while "" sets it to empty. Only the name's pointer
  // is kept, so the name must outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  // A copy would restore the variable a second time, perhaps after another change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct ResolveCase {
  // An empty string means that no folder was given.
  const char* explicitFolder;
  const char* xdgDataHome;  // null: unset
  const char* home;         // null: unset
  const char* expected;     // null: no folder can be resolved
};

// GoogleTest finds this by argument type and uses it to describe a failing case in readable form.
void PrintTo(const ResolveCase& c, std::ostream* out) {
  auto show = [](const char* value) { return value ? std::string("\"") + value + "\"" : "unset"; };
  *out << "explicit " << show(c.explicitFolder) << ", XDG_DATA_HOME " << show(c.xdgDataHome)
       << ", HOME " << show(c.home);
}

class DataFolderResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolveTest, FollowsExplicitThenXdgThenHome) {
  const ResolveCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
  ScopedEnv home("HOME", c.home);
  Result<std::filesystem::path> resolved = DataFolder::Resolve(c.explicitFolder);
  if (c.expected == nullptr) {
    ASSERT_FALSE(resolved);
    // With nothing to go on, the error has to mention the variable the user can set.
    EXPECT_NE(resolved.Error().find("HOME"), std::string::npos);
  } else {
    ASSERT_TRUE(resolved) << resolved.Error();
    EXPECT_EQ(resolved.Value(), std::filesystem::path(c.expected));
  }
}

// An explicit folder wins and is used as it stands, even when relative. XDG_DATA_HOME counts only
// when it is absolute, so an empty or relative value falls through to HOME; HOME may be unset
// while XDG_DATA_HOME is usable. Folders taken from the environment get "herocity" appended,
// explicit ones do not.
INSTANTIATE_TEST_SUITE_P(
    Order, DataFolderResolveTest,
    ::testing::Values(ResolveCase{"/games/data", "/xdg", "/home/u", "/games/data"},
                      ResolveCase{"relative/data", "/xdg", "/home/u", "relative/data"},
                      ResolveCase{"", "/xdg", "/home/u", "/xdg/herocity"},
                      ResolveCase{"", nullptr, "/home/u", "/home/u/.local/share/herocity"},
                      ResolveCase{"", "", "/home/u", "/home/u/.local/share/herocity"},
                      ResolveCase{"", "not/absolute", "/home/u", "/home/u/.local/share/herocity"},
                      ResolveCase{"", "/xdg", nullptr, "/xdg/herocity"},
                      ResolveCase{"", nullptr, nullptr, nullptr}));

TEST(DataFolderTest, PrepareCreatesTheResolvedFolderAndMakesItCurrent) {
  testing::TempFolder temp;
  // The temporary path lives until the end of this statement, which is enough because setenv
  // copies the string.
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  ASSERT_TRUE(DataFolder::Prepare());
  EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "herocity"));
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "herocity");

  ASSERT_TRUE(DataFolder::Prepare(temp / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a" / "b"));
  EXPECT_EQ(DataFolder::Path(), temp / "a" / "b");
}

TEST(DataFolderTest, PrepareReportsAFolderThatCannotBeCreatedAndKeepsTheCurrentOne) {
  testing::TempFolder temp;
  // Sets a known current folder, so that the last check can tell whether the failed Prepare
  // replaced it.
  DataFolder::Set(temp.Path());
  std::ofstream(temp / "file") << "in the way";
  // A regular file stands where a parent folder is needed, so creation must fail.
  Status prepared = DataFolder::Prepare(temp / "file" / "data");
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.Message().find((temp / "file" / "data").string()), std::string::npos)
      << prepared.Message();
  EXPECT_EQ(DataFolder::Path(), temp.Path());
}

TEST(DataFolderTest, SetCreatesTheFolder) {
  testing::TempFolder temp;
  DataFolder::Set(temp / "set" / "here");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "set" / "here"));
  EXPECT_EQ(DataFolder::Path(), temp / "set" / "here");
}

TEST(DataFolderLockTest, OneHolderAtATimeAndASecondIsToldWhichProcessHoldsIt) {
  testing::TempFolder temp;
  {
    Result<DataFolderLock> first = DataFolderLock::Acquire(temp.Path());
    ASSERT_TRUE(first) << first.Error();
    // Both attempts come from this process, so the lock has to exclude a second holder even there,
    // and the process named in the error is the test itself. POSIX record locks taken with fcntl
    // would not do this, as they never conflict within one process.
    Result<DataFolderLock> second = DataFolderLock::Acquire(temp.Path());
    ASSERT_FALSE(second);
    EXPECT_NE(second.Error().find("in use by process " + std::to_string(::getpid())), std::string::npos)
        << second.Error();
    EXPECT_NE(second.Error().find(temp.Path().string()), std::string::npos) << second.Error();
  }
  // Leaving the block destroyed the first lock. This new one is a temporary and is released again
  // at the end of the statement.
  EXPECT_TRUE(DataFolderLock::Acquire(temp.Path())) << "the hold ends with its owner";
  EXPECT_FALSE(DataFolderLock::Acquire(temp / "missing"));
}

}  // namespace
}  // namespace hc
