/*
 * Tests how addresses are handed to an external opener program, and how application settings and
 * the quit request behave. For the opener tests the fixture writes a small shell script and
 * installs it as the opener; the script records its arguments in a file that the test waits for
 * and splits up again. Process state is read from /proc, so the child checks rely on Linux. The
 * opener and the settings are shared by the whole process, so tests put them back.
 */
#include "engine/platform/app_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/file_io.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

using namespace std::chrono_literals;

// Children of this process that have exited but were not waited for.
int ZombieChildren() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries that are not processes, and processes that vanished since the listing, yield no line
    // and are skipped.
    if (!std::getline(stat, line)) continue;
    // The layout is pid (name) state parent. For "42 (a (b) c) Z 7" the search from the end finds
    // the last parenthesis, leaving " Z 7" to read as state and parent.
    std::size_t end = line.rfind(')');  // the command name may hold spaces and parentheses
    if (end == std::string::npos) continue;
    std::istringstream fields(line.substr(end + 1));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent == ::getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

// Polls every 10 ms for up to 10 s. The final call after the loop catches a condition that became
// true during the last sleep.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
    if (condition()) return true;
  }
  return condition();
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener records its arguments, NUL-separated, and renames the record into place so
    // that the test never reads a half-written one.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << (temp / "argv.tmp").string()
                          << "'\nmv '" << (temp / "argv.tmp").string() << "' '" << record.string()
                          << "'\n";
    ::chmod(opener.c_str(), 0755);
    SetUrlOpener(opener.string());
  }
  // Restores the default that the settings test expects to find.
  void TearDown() override { SetUrlOpener("xdg-open"); }

  // Waits for the script's record and splits it at each NUL, so "a\0b\0" gives {a, b}. The record
  // is then deleted, so that the next call waits for a new one instead of reading the old.
  std::vector<std::string> RecordedArguments() {
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(record); })) << "opener never ran";
    std::string bytes = ReadTextFile(record).Value();
    std::filesystem::remove(record);
    std::vector<std::string> arguments;
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1) {
      arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
  }

  // Must be declared before the two paths, which are initialised from it.
  testing::TempFolder temp;
  std::filesystem::path opener = temp / "opener";
  std::filesystem::path record = temp / "argv";
  testing::LogCapture log;
};

TEST_F(OpenUrlTest, PassesTheAddressAsOneUntouchedArgumentAndReapsTheOpener) {
  // Spaces, quotes, $(...), backticks and wildcards would be split or expanded if the address
  // passed through a shell, and would then no longer match the record.
  const std::vector<std::string> addresses = {
      "market://details?id=com.herocity.game",
      "https://example.com/privacy policy.html?a='1'&b=\"2\";rm -rf ~",
      "http://x/$(touch pwned) `id` | cat > out; *",
      "https://例え.jp/ページ?q=\\n",
  };
  for (const std::string& address : addresses) {
    ASSERT_TRUE(OpenURL(address)) << address;
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{address});
  }
  // The record appears before the script has exited, so reaping has to be waited for, not checked
  // once.
  EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << ZombieChildren() << " zombies";
  EXPECT_TRUE(log.engineErrors().empty());
}

TEST_F(OpenUrlTest, AMissingOpenerIsReportedAndNothingRuns) {
  SetUrlOpener((temp / "no-such-opener").string());
  EXPECT_FALSE(OpenURL("https://example.com"));
  ASSERT_EQ(log.engineErrors().size(), 1u);
  EXPECT_NE(log.engineErrors()[0].find("no-such-opener"), std::string::npos) << log.engineErrors()[0];
  // Checked without waiting: a failed start must leave no unreaped child by the time OpenURL
  // returns.
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(OpenUrlTest, RefusesAddressesTheOpenerWouldTakeForOptions) {
  for (const char* address : {"", "--help", "-x"}) {
    EXPECT_FALSE(OpenURL(address)) << address;
  }
  EXPECT_EQ(log.engineErrors().size(), 3u);
  // Gives an opener started by mistake time to write its record before the test concludes that
  // none ran.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(AppServicesTest, SettingsStartFromTheirDefaults) {
  EXPECT_EQ(ApplicationIdentifier(), "com.herocity.game");
  SetApplicationIdentifier("com.example.other");
  EXPECT_EQ(ApplicationIdentifier(), "com.example.other");
  SetApplicationIdentifier("com.herocity.game");

  EXPECT_EQ(SleepTimeout::NeverSleep, -1);
  EXPECT_EQ(SleepTimeout::SystemSetting, -2);
  EXPECT_EQ(SleepTimeout(), SleepTimeout::SystemSetting);
  SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(SleepTimeout(), SleepTimeout::NeverSleep);
  SetSleepTimeout(SleepTimeout::SystemSetting);

  EXPECT_EQ(UrlOpener(), "xdg-open");
  EXPECT_FALSE(QuitRequested());
  // Done last, since the check before it needs the flag still clear and nothing here resets it.
  RequestQuit();
  EXPECT_TRUE(QuitRequested());
}

}  // namespace
}  // namespace hc
