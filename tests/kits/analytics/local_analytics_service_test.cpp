/*
 * Tests the local analytics service around its dependency check, which runs on a worker thread
 * while its result takes effect on the main thread in the next engine frame. Until then events
 * wait in a bounded queue, provided collection is on; afterwards they go to the SQLite file, or
 * are dropped if the check failed. CheckNow bundles the order this calls for: start the check,
 * wait for the task, run a frame. The last test covers uncaught exceptions, which end the process
 * but can leave a row behind.
 */
#include "kits/analytics/local_analytics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "kits/analytics/analytics.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/kits/analytics/analytics_test_support.h"

namespace hc::analytics {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using testing::ReadEvents;
using testing::StoredEvent;
using testing::WaitUntilCompleted;

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class LocalAnalyticsServiceTest : public ::testing::Test {
 protected:
  // The service member is created before this body sets the data folder, so its default file path
  // must be looked up later than construction.
  LocalAnalyticsServiceTest() {
    DataFolder::Set(temp.Path());
  }
  // This runs before the members are destroyed, so the service is replaced while the engine, the
  // folder and the log capture still exist.
  ~LocalAnalyticsServiceTest() override { Analytics::SetService(nullptr); }

  void Frame() {
    // Lets a continuation record whether it was called from within a frame.
    inFrame = true;
    engine.Frame(1.0f / 60);
    inFrame = false;
  }
  // The check as the game starts it, through to its continuation.
  DependencyStatus CheckNow(LocalAnalyticsService& service) {
    Task<DependencyStatus> task = service.CheckAndFixDependenciesAsync();
    EXPECT_TRUE(WaitUntilCompleted(task));
    // Waiting alone is not enough: the service takes over the opened file during the frame, so
    // without this call later events would still be pending.
    Frame();
    return task.Result();
  }
  std::vector<StoredEvent> Events() { return ReadEvents(file()); }
  std::filesystem::path file() const { return temp / "analytics.sqlite"; }

  testing::TempFolder temp;
  Engine engine;
  LocalAnalyticsService& analytics = Analytics::UseLocalService();
  // The worker thread reports through the log too.
  testing::LogCapture log;
  bool inFrame = false;
};

// One continuation is added while the check may still be running, the other after it has
// completed. Both must wait for the frame and then run on this thread.
TEST_F(LocalAnalyticsServiceTest, ContinuationsRunOnTheMainThreadDuringTheFrameAfterTheCheck) {
  struct Seen {
    std::thread::id thread;
    bool inFrame;
    DependencyStatus status;
  };
  std::vector<Seen> seen;
  auto record = [&](DependencyStatus status) {
    seen.push_back({std::this_thread::get_id(), inFrame, status});
  };

  Task<DependencyStatus> task = analytics.CheckAndFixDependenciesAsync();
  task.ContinueWithOnMainThread(record);
  ASSERT_TRUE(WaitUntilCompleted(task));
  EXPECT_TRUE(seen.empty()) << "the worker never runs continuations";
  task.ContinueWithOnMainThread(record);
  EXPECT_TRUE(seen.empty()) << "a completed task still defers to the frame";

  Frame();
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.thread, std::this_thread::get_id());
    EXPECT_TRUE(s.inFrame);
    EXPECT_EQ(s.status, DependencyStatus::Available);
  }
  Frame();
  EXPECT_EQ(seen.size(), 2u) << "each continuation runs once";
  EXPECT_EQ(analytics.status(), DependencyStatus::Available);
}

TEST_F(LocalAnalyticsServiceTest, EventsAreStoredWithTheirTextParameters) {
  ASSERT_EQ(CheckNow(analytics), DependencyStatus::Available);
  analytics.SetAnalyticsCollectionEnabled(true);
  std::int64_t before = NowMillis();
  analytics.LogEvent("level_start_3");
  analytics.LogEvent("select_content", "mode", "1_CityMissions");
  const std::vector<EventParameter> list = {{"level", "3"}, {"mode", "X"}, {"level", "4"}};
  analytics.LogEvent("level_complete", list);
  std::int64_t after = NowMillis();

  std::vector<StoredEvent> events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "level_start_3");
  EXPECT_EQ(events[0].parameters, json::object());
  EXPECT_EQ(events[1].name, "select_content");
  EXPECT_EQ(events[1].parameters, (json{{"mode", "1_CityMissions"}}));
  EXPECT_EQ(events[2].name, "level_complete");
  EXPECT_EQ(events[2].parameters, (json{{"level", "4"}, {"mode", "X"}}))
      << "a repeated parameter keeps its last value";
  for (const StoredEvent& e : events) {
    EXPECT_GE(e.time, before);
    EXPECT_LE(e.time, after);
  }
}

// The switch is read when an event is logged: "before" is not kept back for later, though
// collection is turned on right after it.
TEST_F(LocalAnalyticsServiceTest, EventsLoggedWhileCollectionIsOffAreDropped) {
  ASSERT_EQ(CheckNow(analytics), DependencyStatus::Available);
  EXPECT_FALSE(analytics.collectionEnabled()) << "collection starts off";
  analytics.LogEvent("before");
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("during");
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("after");

  std::vector<StoredEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "during");
}

// With room for two, "first" and "second" wait and "third" is refused with an error that names it.
// The event logged while collection was off takes no place in the queue.
TEST_F(LocalAnalyticsServiceTest, EventsBeforeTheCheckWaitForItAndAreStoredOnceAvailable) {
  LocalAnalyticsSettings settings;
  settings.maxPendingEvents = 2;
  LocalAnalyticsService& service = Analytics::UseLocalService(settings);
  service.LogEvent("collection still off");
  service.SetAnalyticsCollectionEnabled(true);
  service.LogEvent("first");
  service.LogEvent("second", "why", "waits");
  service.LogEvent("third");  // over the bound
  EXPECT_EQ(service.pendingEventCount(), 2u);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_THAT(log.errors()[0], HasSubstr("third"));

  std::vector<std::string> seenInContinuation;
  Task<DependencyStatus> task = service.CheckAndFixDependenciesAsync();
  // Reading the file from inside the continuation proves the order: the waiting events are written
  // before the caller hears of the result.
  task.ContinueWithOnMainThread([&](DependencyStatus) {
    for (const StoredEvent& e : Events()) seenInContinuation.push_back(e.name);
  });
  ASSERT_TRUE(WaitUntilCompleted(task));
  Frame();

  EXPECT_EQ(seenInContinuation, (std::vector<std::string>{"first", "second"}))
      << "the service takes the file before the caller's continuation runs";
  EXPECT_EQ(service.pendingEventCount(), 0u);
  EXPECT_EQ(Events()[1].parameters, (json{{"why", "waits"}}));
}

// A failed check drops the one waiting event and ends the queueing: later events are dropped too,
// even once the obstacle is gone, until a new check succeeds. So only the last event is found in
// the file.
TEST_F(LocalAnalyticsServiceTest, AFailedCheckNamesItsStatusDropsEventsAndCanBeRetried) {
  ASSERT_TRUE(WriteFileAtomic(temp / "blocked", "a file where the folder should be"));
  LocalAnalyticsSettings settings;
  settings.file = temp / "blocked" / "analytics.sqlite";
  LocalAnalyticsService& service = Analytics::UseLocalService(settings);
  service.SetAnalyticsCollectionEnabled(true);
  service.LogEvent("waited");

  DependencyStatus status = CheckNow(service);
  EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(Name(status), "UnavailableMissing");
  EXPECT_EQ(service.status(), DependencyStatus::UnavailableMissing);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_THAT(log.errors()[0], HasSubstr("blocked"));
  EXPECT_THAT(log.errors()[0], HasSubstr("1 that waited are dropped"));
  service.LogEvent("after the failure");
  EXPECT_EQ(service.pendingEventCount(), 0u);

  std::filesystem::remove(temp / "blocked");
  service.LogEvent("dropped: no check is running");
  EXPECT_EQ(CheckNow(service), DependencyStatus::Available);
  service.LogEvent("stored");
  std::vector<StoredEvent> events = ReadEvents(settings.file);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "stored");
}

// Damage does not fail the check: the old bytes are moved aside, a new file is started and the
// status is Available, with one error logged.
TEST_F(LocalAnalyticsServiceTest, ADamagedFileIsKeptAsideAndReplaced) {
  ASSERT_TRUE(WriteFileAtomic(file(), std::string(8192, 'z')));
  ASSERT_EQ(CheckNow(analytics), DependencyStatus::Available);
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("fresh");

  EXPECT_EQ(Events().size(), 1u);
  EXPECT_EQ(ReadTextFile(temp / "analytics.sqlite.damaged").Value(), std::string(8192, 'z'));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_THAT(log.errors()[0], HasSubstr("damaged"));
}

// Each text serves as event name, parameter name and value, so it passes through both a plain text
// column and JSON.
TEST_F(LocalAnalyticsServiceTest, HostileNamesAndValuesAreStoredVerbatim) {
  ASSERT_EQ(CheckNow(analytics), DependencyStatus::Available);
  analytics.SetAnalyticsCollectionEnabled(true);
  // The explicit length of 10 on the fourth text keeps its zero byte: 3 + 1 + 6 characters.
  const std::string texts[] = {
      "'); DROP TABLE events; --",
      "\"quoted\" \\ back\\slash",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "",
      "héros 🦸 城市",
      "?1 ?2 :name @x $y",
      std::string(100000, 'L'),
  };
  for (const std::string& t : texts) analytics.LogEvent(t, t, t);

  std::vector<StoredEvent> events = Events();
  ASSERT_EQ(events.size(), std::size(texts));
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].name, texts[i]);
    EXPECT_EQ(events[i].parameters, (json{{texts[i], texts[i]}}));
  }
  // There are still two tables, so none of the texts was run as SQL.
  EXPECT_EQ(testing::Query(file(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table'")[0][0],
            "2");
}

// The task outlives the service that made it. Replacing the service waits for the worker, so the
// result is already in when the frame runs the continuation.
TEST_F(LocalAnalyticsServiceTest, AServiceGoneBeforeItsCheckCompletesLeavesTheCallerInformed) {
  std::optional<DependencyStatus> seen;
  analytics.CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [&](DependencyStatus status) { seen = status; });
  Analytics::UseLocalService();  // destroys the first one, waiting for its worker
  Frame();
  EXPECT_EQ(seen, DependencyStatus::Available);
}

// GoogleTest runs suites whose names end in DeathTest before the others, and the separate name
// brings that about.
class AnalyticsCrashDeathTest : public LocalAnalyticsServiceTest {};

// What counts is the state of the switch when the error comes, so switching it on and off again
// leaves no report.
TEST_F(AnalyticsCrashDeathTest, UncaughtErrorsAreReportedAsFatalOnlyWhileTheSwitchIsOn) {
  struct Case {
    const char* what;
    bool before;  // switched on before the check
    bool after;   // the switch once the file is available
    std::size_t reports;
  };
  const Case cases[] = {
      {"on before the check", true, true, 1},
      {"on after the check", false, true, 1},
      {"switched off again", true, false, 0},
      {"never on", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path file = temp / (std::string(c.what) + ".sqlite");
    LocalAnalyticsSettings settings;
    settings.file = file;
    LocalAnalyticsService& service = Analytics::UseLocalService(settings);
    service.ReportUncaughtExceptionsAsFatal(c.before);
    ASSERT_EQ(CheckNow(service), DependencyStatus::Available);
    service.ReportUncaughtExceptionsAsFatal(c.after);

    // The statement runs in a child process, which dies because an exception leaving a thread's
    // function ends in std::terminate. A row it wrote stays in the file, where this process reads
    // it afterwards.
    EXPECT_DEATH(std::thread([] { throw std::runtime_error("boom at level 3"); }).join(),
                 "boom at level 3");
    auto reports = testing::Query(file, "SELECT message FROM fatal_errors");
    ASSERT_EQ(reports.size(), c.reports);
    if (c.reports > 0) {
      EXPECT_EQ(reports[0][0], "uncaught exception: boom at level 3");
    }
  }
}

}  // namespace
}  // namespace hc::analytics
