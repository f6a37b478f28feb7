/*
 * Tests a key-value store that keeps its values in memory and saves them to an SQLite file on
 * Flush or when it closes. Most tests write through one store, let it go out of scope and check
 * what a second store on the same path reads. Others damage the file, lock it, remove its folder
 * or take away permissions, and then check three things together: the values the store still
 * serves, what is left on disk and how many engine errors were logged.
 */
#include "engine/platform/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Returns an empty string when nothing was logged, so the caller's text checks fail normally
  // instead of calling front() on an empty vector.
  std::string OnlyEngineError() const {
    const std::vector<std::string> engineErrors = log.engineErrors();
    EXPECT_EQ(engineErrors.size(), 1u);
    return engineErrors.empty() ? std::string() : engineErrors.front();
  }

  // Declared first because the file path is built from it; members are destroyed in reverse order,
  // so the folder goes last.
  testing::TempFolder temp;
  std::filesystem::path file = temp / "prefs.sqlite";
  testing::LogCapture log;
};

TEST_F(PrefsStoreTest, MissingKeysReadAsTheDefaultOfTheirRead) {
  PrefsStore memory;
  PrefsStore persistent(file);
  // A store without a path must answer like one with a file; Persistent() tells them apart.
  for (PrefsStore* store : {&memory, &persistent}) {
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store->GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store->GetFloat("MusicSFX", 0.7f), 0.7f);
    EXPECT_EQ(store->GetString("Mode"), "");
    EXPECT_EQ(store->GetString("Mode", "5_MainScene"), "5_MainScene");
    // The reads with a default above must not have created the key.
    EXPECT_FALSE(store->HasKey("Coins"));
  }
  EXPECT_TRUE(persistent.Persistent());
  EXPECT_FALSE(memory.Persistent());
  EXPECT_TRUE(log.engineErrors().empty());
}

TEST_F(PrefsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
  PrefsStore store(file);
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k", 9), 5);
  // Types are not converted: the stored 5 reads as the default 1.5, not as 5.0.
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");

  store.SetString("k", "text");  // a write replaces the type too
  EXPECT_EQ(store.GetInt("k", 3), 3);
  EXPECT_EQ(store.GetString("k"), "text");

  store.SetFloat("k", 0.25f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.GetFloat("k"), 0.25f);
  EXPECT_TRUE(store.HasKey("k"));
}

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
  {
    PrefsStore store(file);
    store.SetInt("Coins", 600);
    store.SetInt("Negative", std::numeric_limits<std::int32_t>::min());
    store.SetFloat("MusicSFX", 0.7f);
    store.SetString("Mode", "1_CityMissions");
    ASSERT_TRUE(store.Flush());
    store.SetInt("CurrentLevel", 4);  // flushed when the store closes
  }
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Coins"), 600);
  EXPECT_EQ(reopened.GetInt("Negative"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reopened.GetFloat("MusicSFX"), 0.7f);
  EXPECT_EQ(reopened.GetString("Mode"), "1_CityMissions");
  EXPECT_EQ(reopened.GetInt("CurrentLevel"), 4);
  // Four flushed keys plus the one saved on closing.
  EXPECT_EQ(reopened.Entries().size(), 5u);
}

TEST_F(PrefsStoreTest, DeletionsSurviveReopeningToo) {
  {
    PrefsStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
  }
  {
    PrefsStore store(file);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
  }
  {
    PrefsStore store(file);
    EXPECT_EQ(store.Entries().size(), 2u);
    store.SetInt("before", 1);
    // Order matters here: this has to cancel the unsaved "before" along with b and c from the
    // file, yet leave the later "after" alone.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("after", 7);
  }
  PrefsStore store(file);
  EXPECT_EQ(store.Entries(), (PrefEntries{{"after", 7}}));
}

TEST_F(PrefsStoreTest, FlushedValuesSurviveACrash) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* store = new PrefsStore(file);  // never destroyed: the process dies first
    store->SetInt("Coins", 500);
    store->SetString("Mode", "6_FreeMode");
    // The signal carries the result to the parent: SIGKILL after a good flush, SIGABRT after a
    // failed one. SIGKILL also ends the process without destructors, so the 999 set below must be
    // lost and 500 must remain.
    bool flushed = static_cast<bool>(store->Flush());
    store->SetInt("Coins", 999);
    ::raise(flushed ? SIGKILL : SIGABRT);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not flush";

  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Coins"), 500);
  EXPECT_EQ(reopened.GetString("Mode"), "6_FreeMode");
  EXPECT_TRUE(log.engineErrors().empty());
}

TEST_F(PrefsStoreTest, FloatsRoundTripBitForBit) {
  // Bit patterns are compared because a float comparison would miss changes: NaN never equals
  // itself, and -0.0 equals 0.0.
  const std::vector<std::uint32_t> patterns = {
      std::bit_cast<std::uint32_t>(0.7f),
      std::bit_cast<std::uint32_t>(-0.0f),
      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()),
      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()),
      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::lowest()),
      std::bit_cast<std::uint32_t>(-std::numeric_limits<float>::infinity()),
      0x7fc12345u,  // quiet NaN with a payload
      0xffc00001u,  // negative NaN
      0x3f800001u,  // one ulp above 1
  };
  {
    PrefsStore store(file);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      store.SetFloat("f" + std::to_string(i), std::bit_cast<float>(patterns[i]));
    }
  }
  PrefsStore reopened(file);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // The default 1.0f is not among the patterns, so a missing key cannot pass as a stored value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f" + std::to_string(i), 1.0f)),
              patterns[i])
        << "pattern " << i;
  }
}

TEST_F(PrefsStoreTest, HostileKeysAndValuesAreStoredAsGiven) {
  // The key with a zero byte inside stands beside plain "a": if keys were cut at the zero, the two
  // would collide and the entry count would fall short.
  const std::vector<std::string> keys = {
      "",
      "'",
      "\"",
      "Coins'; DROP TABLE prefs; --",
      "x\" OR 1=1 --",
      "%_*?[]",
      "handling0\n\t",
      "ключ",
      "鍵🔑",
      std::string("a\0b", 3),
      "a",
      std::string(10000, 'k'),
  };
  {
    PrefsStore store(file);
    // The values hold SQL as well, so pasting either part into a statement would break it or
    // delete rows.
    for (const std::string& key : keys) store.SetString(key, key + "'); DELETE FROM prefs; --");
  }
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.Entries().size(), keys.size());
  for (const std::string& key : keys) {
    EXPECT_EQ(reopened.GetString(key), key + "'); DELETE FROM prefs; --") << key;
  }
}

TEST_F(PrefsStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
  PrefsStore store(file);
  store.SetInt("Coins", 100);
  store.SetString("Mode", "1_CityMissions");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection locks the file, which makes the flush below
  // fail without harming the data.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  Status blocked = store.Flush();
  EXPECT_FALSE(blocked);
  // The logged line and the returned status must carry the same text.
  EXPECT_EQ(OnlyEngineError(), blocked.Message());
  EXPECT_NE(blocked.Message().find(file.string()), std::string::npos) << blocked.Message();
  EXPECT_EQ(store.GetInt("Coins"), 100);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing is set again before this flush, so what the reader finds must come from changes kept
  // after the failure.
  EXPECT_TRUE(store.Flush());
  PrefsStore reader(file);
  EXPECT_EQ(reader.GetInt("Coins"), 100);
  EXPECT_EQ(reader.GetString("Mode"), "1_CityMissions");
}

// Writes a small valid database, then damages it.
void WriteHealthyStore(const std::filesystem::path& file) {
  PrefsStore store(file);
  // The values alone take 200 * 40 = 8000 bytes, so the file reaches past both the 3000-byte cut
  // and the overwrite at offset 4096. The store saves them when it closes at the end of this
  // function.
  for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
}

void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  // Opening for both input and output keeps the existing content; output alone would empty the
  // file.
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekp(static_cast<std::streamoff>(offset));
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  // A plain function pointer is enough because the damage lambdas capture nothing.
  void (*damage)(const std::filesystem::path& file);
};

// gtest finds this overload by argument type and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PrefsDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, IsLoggedKeptAsACopyAndReplacedByAFreshStore) {
  GetParam().damage(file);
  bool wasFile = std::filesystem::is_regular_file(file);
  // Read before the store opens, because opening moves the damaged file aside and puts a new one
  // at its path.
  Result<std::string> damagedBytes = ReadTextFile(file);
  {
    PrefsStore store(file);
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.Entries().empty());
    std::string error = OnlyEngineError();
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    // Reading this back below proves that the replacement store really saves to the file.
    store.SetInt("Coins", 42);
  }
  std::filesystem::path copy = file.string() + ".damaged";
  ASSERT_TRUE(std::filesystem::exists(copy));
  // In the folder case there are no bytes to compare, and damagedBytes is not looked at.
  if (wasFile) {
    EXPECT_TRUE(ReadTextFile(copy).Value() == damagedBytes.Value()) << "the copy differs";
  }

  PrefsStore fresh(file);
  EXPECT_EQ(fresh.GetInt("Coins"), 42);
  // Still one error: the reopened file is healthy and adds no second report.
  EXPECT_EQ(log.engineErrors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsDamageTest,
    ::testing::Values(DamageCase{"Garbage",
                                 [](const std::filesystem::path& f) {
                                   std::string noise;
                                   // Gives repeatable noise: the bytes start 7, 138, 13, and since
                                   // 131 is odd, all 256 values occur before the pattern repeats.
                                   for (int i = 0; i < 5000; ++i)
                                     noise.push_back(static_cast<char>(i * 131 + 7));
                                   std::ofstream(f, std::ios::binary) << noise;
                                 }},
                      DamageCase{"Truncated",
                                 [](const std::filesystem::path& f) {
                                   WriteHealthyStore(f);
                                   // Cuts inside the first page, given SQLite's default page size
                                   // of 4096 bytes.
                                   std::filesystem::resize_file(f, 3000);
                                 }},
                      DamageCase{"BrokenPage",
                                 [](const std::filesystem::path& f) {
                                   WriteHealthyStore(f);
                                   // With that page size this hits the start of the second page
                                   // and leaves the file header intact, so the file still looks
                                   // like a database at first.
                                   Overwrite(f, 4096, std::string(16, '\xff'));
                                 }},
                      DamageCase{"ForeignTable",
                                 [](const std::filesystem::path& f) {
                                   // A sound SQLite file whose prefs table has other columns must
                                   // count as damaged too.
                                   RunSql(f, "CREATE TABLE prefs(name TEXT, data BLOB)");
                                 }},
                      DamageCase{"FolderInItsPlace",
                                 [](const std::filesystem::path& f) {
                                   std::filesystem::create_directory(f);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, MalformedEntriesAreSkippedAndTheRestIsKept) {
  { PrefsStore(file).SetInt("good", 1); }
  // The temporary store above has already closed and saved "good". The three rows fail in
  // different ways: type 9 is unknown, 1099511627776 is 2^40 and does not fit in 32 bits, and the
  // last one holds text where a number belongs.
  RunSql(file,
         "INSERT INTO prefs VALUES('unknown type', 9, 1);"
         "INSERT INTO prefs VALUES('too big', 0, 1099511627776);"
         "INSERT INTO prefs VALUES('float as text', 1, 'x');");
  PrefsStore store(file);
  EXPECT_EQ(store.Entries(), (PrefEntries{{"good", 1}}));
  std::string error = OnlyEngineError();
  EXPECT_NE(error.find("skipped 3"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(file));
  // Bad rows alone do not make the file damaged, so it stays in place without a copy.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
}

TEST_F(PrefsStoreTest, AnUnusableFolderLeavesAWorkingStoreThatRetriesAtEachFlush) {
  std::filesystem::path folder = temp / "missing";
  std::filesystem::path unusable = folder / "prefs.sqlite";
  PrefsStore store(unusable);
  EXPECT_FALSE(store.Persistent());
  std::string error = OnlyEngineError();
  EXPECT_NE(error.find(unusable.string()), std::string::npos) << error;
  EXPECT_NE(error.find("in memory"), std::string::npos) << error;

  store.SetInt("Coins", 10);
  store.SetString("Mode", "1_CityMissions");
  EXPECT_EQ(store.GetInt("Coins"), 10);
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(log.engineErrors().size(), 1u) << "a failure that goes on is reported once";
  // The failed flush must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder));

  // The folder appears, with a file written meanwhile: its keys fill in what this run left alone.
  std::filesystem::create_directory(folder);
  {
    PrefsStore other(unusable);
    other.SetInt("Coins", 5);
    other.SetInt("Unlocked", 3);
  }
  // This flush can open the file at last and merges both sides: Coins keeps this run's 10 over the
  // file's 5, Mode is added, and Unlocked comes in from the file.
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("Unlocked"), 3);
  PrefsStore reader(unusable);
  EXPECT_EQ(reader.Entries(), (PrefEntries{{"Coins", 10}, {"Mode", "1_CityMissions"}, {"Unlocked", 3}}));
}

TEST_F(PrefsStoreTest, EachDamagedFileGetsItsOwnCopy) {
  std::vector<std::string> damaged = {"first damage, page one", "second damage, page one"};
  for (const std::string& bytes : damaged) {
    // The stream closes at the end of this statement, before the store opens the file. In the
    // second round it also overwrites the fresh database left by the first.
    std::ofstream(file, std::ios::binary) << bytes << std::string(5000, '\x5a');
    PrefsStore store(file);
    EXPECT_TRUE(store.Persistent());
  }
  EXPECT_EQ(log.engineErrors().size(), 2u);
  EXPECT_EQ(ReadTextFile(file.string() + ".damaged").Value().substr(0, damaged[0].size()), damaged[0]);
  // The first copy keeps its name and content; the next one gets a number.
  EXPECT_EQ(ReadTextFile(file.string() + ".damaged-2").Value().substr(0, damaged[1].size()), damaged[1]);
}

// Runs `body` in a child process that file permissions apply to (root gives up its rights to
// nobody's), so that an unreadable file or a read-only folder is what the player would meet.
// Returns the child's exit status; `body` returns 0 when all its checks held.
int Unprivileged(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. Leaving through _exit skips the exit handlers and the cleanup that the child
    // inherited from the test process.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 200 marks a child that was ended by a signal and has no exit status of its own.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

struct PermissionCase {
  const char* name;
  std::filesystem::perms folder;
  std::filesystem::perms file;
  // Whether the child can still load the saved values although it cannot write them.
  bool valuesReadable;
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PrefsPermissionTest : public PrefsStoreTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PrefsPermissionTest, AHealthyFileThatCannotBeOpenedIsKeptAsItIs) {
  using std::filesystem::perms;
  {
    PrefsStore store(file);
    store.SetInt("Coins", 4200);
  }
  std::string before = ReadTextFile(file).Value();
  std::filesystem::permissions(temp.Path(), GetParam().folder);
  std::filesystem::permissions(file, GetParam().file);
  bool valuesReadable = GetParam().valuesReadable;
  int status = Unprivileged([&] {
    std::vector<std::string> errors;
    // Lines logged in the child do not reach the parent's capture, so they are collected and
    // checked here. The vector is declared before the store and thus still exists when the store's
    // destructor runs.
    hc::log::SetSink([&](hc::log::Level level, std::string_view line) {
      if (level == hc::log::Level::EngineError) errors.emplace_back(line);
    });
    PrefsStore store(file);
    // Each check has its own exit code, so the status seen by the parent tells which one failed.
    if (store.Persistent()) return 1;
    if (valuesReadable && store.GetInt("Coins") != 4200) return 2;
    store.SetInt("Coins", 4300);
    // Both flushes must fail, and the next check requires that together with the opening they
    // logged one error.
    if (store.Flush() || store.Flush()) return 3;
    if (errors.size() != 1 || errors[0].find("in memory") == std::string::npos) return 4;
    return store.GetInt("Coins") == 4300 ? 0 : 5;
  });
  // Access is restored before the checks below read the file again, since one case leaves it with
  // no permissions at all.
  std::filesystem::permissions(temp.Path(), perms::owner_all);
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_TRUE(ReadTextFile(file).Value() == before) << "the file was changed";
  // The 4300 existed only in the child's memory; the file still has the old value.
  EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 4200);
}

// Anyone may create files in this folder, so the file's own permissions are what stops the child.
constexpr auto kOpenFolder = std::filesystem::perms::all;
// Equals mode 0755: other users may list and enter the folder but not create files there, such as
// the journal SQLite puts beside a database when writing.
constexpr auto kReadOnlyFolder = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                 std::filesystem::perms::others_exec;
// Equals mode 0644, readable by other users but not writable, so the child is expected to load
// 4200.
constexpr auto kReadableFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                               std::filesystem::perms::group_read | std::filesystem::perms::others_read;

INSTANTIATE_TEST_SUITE_P(Permissions, PrefsPermissionTest,
                         ::testing::Values(PermissionCase{"Unreadable", kOpenFolder, std::filesystem::perms::none, false},
                                           PermissionCase{"ReadOnlyFolder", kReadOnlyFolder, kReadableFile, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hc
