/*
 * Calls the house ad service as a game would and checks where the calls leave their mark: the
 * request list in memory, the overlay that says what is showing, and the SQLite log in a temporary
 * data folder. The fixture installs a service with default settings; a test that needs others
 * installs a second one through Ads and works with the returned reference from then on. Captured
 * error messages show how the service reports a log file it cannot use.
 */
#include "kits/ads/house_ad_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "kits/ads/ads.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc::ads {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// One row of the log file. The time is in milliseconds since the Unix epoch, the same scale as
// NowMillis, so the two can be compared directly.
struct LoggedRequest {
  std::int64_t time;
  std::string operation;
  json parameters;
};

// Sorting by id gives the order of writing, so callers can compare rows by index. A file that
// cannot be opened fails the test and yields an empty list.
std::vector<LoggedRequest> ReadLog(const std::filesystem::path& file) {
  std::vector<LoggedRequest> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT time, operation, parameters FROM requests ORDER BY id", -1,
                     &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW) {
    // The text pointers are valid only until the next step, so both columns are copied or parsed
    // before the loop goes on.
    rows.push_back({sqlite3_column_int64(select, 0),
                    reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                    json::parse(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)))});
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Members are initialised before the constructor body runs, so the service exists before the data
// folder is set. Its default log path must therefore be looked up after construction, or the log
// would not end up in temp.
class HouseAdServiceTest : public ::testing::Test {
 protected:
  HouseAdServiceTest() { DataFolder::Set(temp.Path()); }

  Engine engine;
  testing::TempFolder temp;
  HouseAdService& ads = Ads::UseHouseService();
  testing::LogCapture log;
};

// CloseOverlay stands for the player closing an ad and is not a request, so these eleven calls
// leave ten entries. The clock is read before and after them to bracket the stored times.
TEST_F(HouseAdServiceTest, EveryRequestIsRecordedWithItsParametersInMemoryAndInTheDataFolder) {
  std::int64_t before = NowMillis();
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Top, BannerType::Adaptive);
  ads.ShowMediumRectangle(BannerPosition::BottomLeft);
  ads.HideBanner();
  ads.HideMediumRectangle();
  ads.IsRewardedVideoReady();
  ads.ShowRewardedVideo({});
  ads.ShowRewardedInterstitial([] {});  // refused: the video still shows
  ads.CloseOverlay();
  ads.ShowInterstitial({});
  // 42 names no position, so it is recorded as a bare number, while the banner still counts as
  // shown.
  ads.ShowBanner(static_cast<BannerPosition>(42), BannerType::Smart);
  std::int64_t after = NowMillis();

  const std::vector<std::pair<std::string, json>> expected = {
      {"Initialize", json::object()},
      {"ShowBanner", {{"position", "Top"}, {"type", "Adaptive"}, {"shown", true}}},
      {"ShowMediumRectangle", {{"position", "BottomLeft"}, {"shown", true}}},
      {"HideBanner", json::object()},
      {"HideMediumRectangle", json::object()},
      {"IsRewardedVideoReady", {{"ready", true}}},
      {"ShowRewardedVideo", {{"onClosed", false}, {"shown", true}}},
      {"ShowRewardedInterstitial", {{"onClosed", true}, {"shown", false}}},
      {"ShowInterstitial", {{"onClosed", false}, {"shown", true}}},
      {"ShowBanner", {{"position", 42}, {"type", "Smart"}, {"shown", true}}},
  };
  ASSERT_EQ(ads.requests().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ads.requests()[i].operation, expected[i].first);
    EXPECT_EQ(ads.requests()[i].parameters, expected[i].second);
  }

  std::vector<LoggedRequest> logged = ReadLog(temp / "ads.sqlite");
  ASSERT_EQ(logged.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(logged[i].operation, expected[i].first);
    EXPECT_EQ(logged[i].parameters, expected[i].second);
    EXPECT_GE(logged[i].time, before);
    EXPECT_LE(logged[i].time, after);
  }
}

// Five requests are made: Initialize, three banners and HideBanner. With room for three in memory,
// Initialize and the Top banner fall out and index 0 becomes Bottom; the file keeps all five.
TEST_F(HouseAdServiceTest, MemoryKeepsTheNewestRequestsOnlyWhileTheLogKeepsThemAll) {
  HouseAdSettings settings;
  settings.mostRequestsInMemory = 3;
  HouseAdService& service = Ads::UseHouseService(settings);
  service.Initialize();
  for (BannerPosition position : {BannerPosition::Top, BannerPosition::Bottom, BannerPosition::Center})
    service.ShowBanner(position, BannerType::Banner);
  service.HideBanner();

  ASSERT_EQ(service.requests().size(), 3u);
  EXPECT_EQ(service.requests()[0].parameters["position"], "Bottom");
  EXPECT_EQ(service.requests()[1].parameters["position"], "Center");
  EXPECT_EQ(service.requests()[2].operation, "HideBanner");
  EXPECT_EQ(ReadLog(temp / "ads.sqlite").size(), 5u);
}

// Calls before Initialize are still recorded, with shown set to false, but put nothing on the
// overlay. Their handlers are dropped and not saved up, so closing an empty overlay runs none of
// them.
TEST_F(HouseAdServiceTest, NothingShowsBeforeInitializeAndItsHandlersNeverRun) {
  int closed = 0;
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Banner);
  ads.ShowMediumRectangle(BannerPosition::Center);
  ads.ShowInterstitial([&] { ++closed; });
  ads.ShowRewardedVideo([&] { ++closed; });
  ads.ShowRewardedInterstitial([&] { ++closed; });
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  ads.CloseOverlay();

  EXPECT_FALSE(ads.overlay().banner);
  EXPECT_FALSE(ads.overlay().mediumRectangle);
  EXPECT_FALSE(ads.overlay().fullScreen);
  EXPECT_EQ(closed, 0);
  for (const AdRequest& r : ads.requests()) {
    if (r.parameters.contains("shown")) {
      EXPECT_EQ(r.parameters["shown"], false) << r.operation;
    }
  }
}

// Readiness needs both Initialize and the setting, and SetRewardedVideoReady can change the latter
// at run time. Each case installs a fresh service, so no state carries over from the case before.
TEST_F(HouseAdServiceTest, RewardedVideoReadinessFollowsInitialisationAndTheSetting) {
  struct Case {
    const char* what;
    bool setting;
    bool initialise;
    std::optional<bool> setLater;
    bool ready;
  };
  const Case cases[] = {
      {"default, not initialised", true, false, {}, false},
      {"default, initialised", true, true, {}, true},
      {"set not ready", false, true, {}, false},
      {"made ready later", false, true, true, true},
      {"made unready later", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HouseAdSettings settings;
    settings.rewardedVideoReady = c.setting;
    HouseAdService& service = Ads::UseHouseService(settings);
    if (c.initialise) service.Initialize();
    if (c.setLater) service.SetRewardedVideoReady(*c.setLater);
    EXPECT_EQ(service.IsRewardedVideoReady(), c.ready);

    service.ShowRewardedVideo({});
    EXPECT_EQ(service.overlay().fullScreen == FullScreenAd::RewardedVideo, c.ready);
    // A full-screen ad that is still up would make the service refuse the next one, so the video
    // is closed before the fallback is tried.
    service.CloseOverlay();
    // With no video, the interstitial fallback still shows once initialised.
    service.ShowRewardedInterstitial({});
    EXPECT_EQ(service.overlay().fullScreen == FullScreenAd::RewardedInterstitial, c.initialise);
  }
}

// The first handler shows an interstitial while the video is being closed. That works only if the
// service clears the overlay before it calls the handler, since a second full-screen ad is refused
// while one is up.
TEST_F(HouseAdServiceTest, AHandlerRunsOnceWhenItsAdClosesAndMayShowTheNext) {
  ads.Initialize();
  std::vector<std::string> calls;
  ads.ShowRewardedVideo([&] {
    calls.push_back("video closed");
    ads.ShowInterstitial([&] { calls.push_back("interstitial closed"); });
  });
  ads.ShowRewardedInterstitial([&] { calls.push_back("refused one closed"); });
  EXPECT_TRUE(calls.empty()) << "nothing runs before the player closes the ad";
  EXPECT_EQ(ads.overlay().fullScreen, FullScreenAd::RewardedVideo);

  ads.CloseOverlay();
  EXPECT_EQ(calls, std::vector<std::string>{"video closed"});
  EXPECT_EQ(ads.overlay().fullScreen, FullScreenAd::Interstitial);

  ads.CloseOverlay();
  // The second call finds nothing open and must not run the interstitial's handler again.
  ads.CloseOverlay();
  EXPECT_EQ(calls, (std::vector<std::string>{"video closed", "interstitial closed"}));
  EXPECT_FALSE(ads.overlay().fullScreen);
}

TEST_F(HouseAdServiceTest, BannerAndMediumRectangleAreOneEachAndIndependent) {
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Top, BannerType::Adaptive);
  ads.ShowMediumRectangle(BannerPosition::BottomLeft);
  ASSERT_TRUE(ads.overlay().banner);
  EXPECT_EQ(ads.overlay().banner->position, BannerPosition::Top);
  EXPECT_EQ(ads.overlay().banner->type, BannerType::Adaptive);
  EXPECT_EQ(ads.overlay().mediumRectangle->position, BannerPosition::BottomLeft);

  // A new banner replaces the one showing, in both position and type, with no HideBanner needed
  // between them.
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
  EXPECT_EQ(ads.overlay().banner->position, BannerPosition::Bottom);
  EXPECT_EQ(ads.overlay().banner->type, BannerType::Smart);

  ads.ShowInterstitial({});
  ads.HideBanner();
  EXPECT_FALSE(ads.overlay().banner);
  EXPECT_TRUE(ads.overlay().mediumRectangle);
  EXPECT_EQ(ads.overlay().fullScreen, FullScreenAd::Interstitial);

  ads.HideMediumRectangle();
  ads.HideMediumRectangle();
  EXPECT_FALSE(ads.overlay().mediumRectangle);
}

// 4096 bytes of x carry no SQLite header, so the file cannot be read as a database. It is moved
// aside with its bytes intact, and both requests land in the new log, including the first one
// after the damage.
TEST_F(HouseAdServiceTest, ADamagedLogIsKeptAsideAndANewOneStarted) {
  ASSERT_TRUE(WriteFileAtomic(temp / "ads.sqlite", std::string(4096, 'x')));
  ads.Initialize();
  ads.HideBanner();

  EXPECT_EQ(ReadLog(temp / "ads.sqlite").size(), 2u);
  EXPECT_EQ(ReadTextFile(temp / "ads.sqlite.damaged").Value(), std::string(4096, 'x'));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_THAT(log.errors()[0], HasSubstr("damaged"));
}

// A plain file where the parent folder should be makes the log impossible to create. The service
// goes on without it, and two requests give one error, not two.
TEST_F(HouseAdServiceTest, WithoutAUsableLogRequestsAreStillRecordedInMemory) {
  ASSERT_TRUE(WriteFileAtomic(temp / "not-a-folder", "x"));
  HouseAdSettings settings;
  settings.logFile = temp / "not-a-folder" / "ads.sqlite";
  HouseAdService& service = Ads::UseHouseService(settings);
  service.Initialize();
  service.ShowInterstitial({});

  EXPECT_EQ(service.requests().size(), 2u);
  ASSERT_EQ(log.errors().size(), 1u) << "the failure is reported once";
  EXPECT_THAT(log.errors()[0], HasSubstr("not-a-folder"));
  EXPECT_THAT(log.errors()[0], HasSubstr("kept in memory"));
}

class CountingService final : public AdService {
 public:
  void Initialize() override { ++calls; }
  void ShowBanner(BannerPosition, BannerType) override { ++calls; }
  void HideBanner() override { ++calls; }
  void ShowMediumRectangle(BannerPosition) override { ++calls; }
  void HideMediumRectangle() override { ++calls; }
  void ShowInterstitial(AdClosed) override { ++calls; }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(AdClosed) override { ++calls; }
  void ShowRewardedInterstitial(AdClosed) override { ++calls; }
  int calls = 0;
};

TEST_F(HouseAdServiceTest, AnotherBackendCanTakeTheHouseServicesPlace) {
  EXPECT_EQ(Ads::House(), &ads);
  EXPECT_EQ(&Ads::Service(), &ads);

  auto counting = std::make_unique<CountingService>();
  CountingService* backend = counting.get();
  Ads::SetService(std::move(counting));
  Ads::Service().Initialize();
  EXPECT_EQ(backend->calls, 1);
  EXPECT_EQ(Ads::House(), nullptr);

  // Passing null puts a house service back in place, and that one still waits for its own
  // Initialize call.
  Ads::SetService(nullptr);
  ASSERT_NE(Ads::House(), nullptr);
  EXPECT_FALSE(Ads::House()->initialized());
}

}  // namespace
}  // namespace hc::ads
