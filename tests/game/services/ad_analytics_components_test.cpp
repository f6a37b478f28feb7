/*
 * Checks the components that connect game objects to the ad, reward and analytics kits. The tests
 * build a few objects by hand, enable or click them, and then read what reached the service: the
 * house ad service keeps a list of requests and an overlay state, and a recording analytics
 * service collects event names. Preferences carry the rest, such as the level mode and the prize
 * total. Components whose flags matter on enabling are added to an inactive object, configured,
 * and activated only then.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "game/game_types.h"
#include "game/mission/level_manger.h"
#include "game/services/ad_placements.h"
#include "game/services/firebase_analytics.h"
#include "game/services/firebase_event.h"
#include "game/services/integration_timed_rewards.h"
#include "game/mission/watch_ad_to_unlock.h"
#include "kits/ads/ads.h"
#include "kits/analytics/analytics.h"
#include "kits/rewards/timed_rewards.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Records what the game sends, without a file behind it.
class RecordingAnalytics final : public hc::analytics::AnalyticsService {
 public:
  std::vector<std::string>* names;
  // The list is borrowed, not owned: it has to outlive the events sent through this service.
  explicit RecordingAnalytics(std::vector<std::string>* sink) : names(sink) {}
  // Hands back a task that already has its result, so code waiting for the dependency check can go
  // on without a real service.
  hc::analytics::Task<hc::analytics::DependencyStatus> CheckAndFixDependenciesAsync() override {
    hc::analytics::TaskSource<hc::analytics::DependencyStatus> source;
    source.SetResult(hc::analytics::DependencyStatus::Available);
    return source.task();
  }

  void SetAnalyticsCollectionEnabled(bool) override {}
  void ReportUncaughtExceptionsAsFatal(bool) override {}

 protected:
  // The name arrives as a view, so it is copied into the list; the parameters are dropped, as the
  // tests compare names only.
  void RecordEvent(std::string_view name, std::span<const hc::analytics::EventParameter>) override {
    names->emplace_back(name);
  }
};

// Starts from empty preferences and a house ad service that says no rewarded video is ready, which
// steers reward ads to the rewarded interstitial. The service belongs to the ads kit; the fixture
// keeps a plain pointer to inspect it.
class ServiceHooks : public ::testing::Test {
 protected:
  ServiceHooks() {
    RegisterGameTypes();
    folder = temp.Path();
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::ads::HouseAdSettings settings;
    settings.rewardedVideoReady = false;
    house = &hc::ads::Ads::UseHouseService(settings);
    house->Initialize();
  }
  // Reduces the recorded requests to their operation names, in the order they were made.
  std::vector<std::string> Operations() const {
    std::vector<std::string> ops;
    for (const auto& r : house->requests()) ops.push_back(r.operation);
    return ops;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0f);
  }

  hc::Engine engine;
  hc::testing::TempFolder temp;
  fs::path folder;
  hc::ads::HouseAdService* house;
};

TEST_F(ServiceHooks, BannerShowsShortlyAfterEnablingAndHidesWhenDisabled) {
  auto* go = hc::GameObject::Create("Banner");
  go->AddComponent<ShowBanner>();
  EXPECT_FALSE(house->overlay().banner);
  // Ten frames are a sixth of a second: the banner is absent right after the component is added
  // and has to appear within that time.
  Frames(10);
  ASSERT_TRUE(house->overlay().banner);
  EXPECT_EQ(house->overlay().banner->position, hc::ads::BannerPosition::Top);
  go->SetActive(false);
  EXPECT_FALSE(house->overlay().banner);
}

TEST_F(ServiceHooks, InterstitialWithBothFlagsShowsOnEveryEnablingAndClick) {
  auto* go = hc::GameObject::Create("Button");
  // The object is inactive while the flags are set; otherwise adding the component would enable it
  // before onEnable is true.
  go->SetActive(false);
  auto* button = go->AddComponent<hc::Button>();
  auto* ad = go->AddComponent<ShowInterstitialAd>();
  ad->onButtonClick = true;
  ad->onEnable = true;
  int shown = 0;
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    ++shown;
    // The overlay is closed after each ad, so the next request starts with nothing on screen. Two
    // rounds with one enabling and one click give four interstitials.
    house->CloseOverlay();
    button->Click();
    ++shown;
    house->CloseOverlay();
    go->SetActive(false);
  }
  auto ops = Operations();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "ShowInterstitial"), shown);
}

TEST_F(ServiceHooks, RewardIsGrantedBeforeAnyAdAndAlsoWithoutOne) {
  auto* go = hc::GameObject::Create("Reward");
  auto* button = go->AddComponent<hc::Button>();
  auto* reward = go->AddComponent<ShowRewardAd>();
  std::vector<std::string> order;
  // The listener notes how many requests exist at the moment of the grant, which is what shows the
  // order of reward and ad.
  reward->AfterRewardAd.AddListener([&] { order.push_back("granted after " + std::to_string(house->requests().size())); });
  const std::size_t before = house->requests().size();
  button->Click();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], "granted after " + std::to_string(before + 1));  // only the readiness question
  EXPECT_EQ(Operations().back(), "ShowRewardedInterstitial");
}

TEST_F(ServiceHooks, OnlyTheFirstLockedLevelButtonOffersTheVideo) {
  hc::Prefs::SetString("Mode", "m");
  hc::Prefs::SetInt("MaxLevels", 10);
  auto* store = hc::GameObject::Create("LevelManager")->AddComponent<LevelManger>();
  store->UnlockAllLevel();
  // Levels counts from 0 and the buttons from 1. Entries 3 to 9 are locked, so buttons 1 to 3 are
  // open and button 4, which stands for entry 3, is the first locked one.
  for (int i = 3; i < 10; ++i) store->Levels[i] = false;
  std::vector<hc::GameObject*> offers;
  for (int n = 1; n <= 10; ++n) {
    // The object's name is the level number; the offer below it starts hidden, so an active one
    // was switched on by the component.
    auto* level = hc::GameObject::Create(std::to_string(n));
    auto* offer = hc::GameObject::Create("WatchVideo");
    offer->transform()->SetParent(level->transform());
    offer->SetActive(false);
    level->AddComponent<WatchAdToUnlock>()->btnWatchVideo = offer->AddComponent<hc::Button>();
    offers.push_back(offer);
  }
  // One frame lets the components start up and decide which offer to show.
  Frames(1);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(offers[n - 1]->activeSelf(), n == 4) << n;
}

TEST_F(ServiceHooks, TimedPrizesAddUpInThePreference) {
  hc::rewards::TimedRewardSettings settings;
  settings.prizes = {{"Coins", 50}};
  // With no interval, the second claim is due at once. The two prizes of 50 must add up to 100
  // instead of the later one replacing the first.
  settings.interval = std::chrono::seconds(0);
  hc::rewards::TimedRewards::Instance().Configure(settings);
  hc::GameObject::Create("Prizes")->AddComponent<IntegrationTimedRewards>();
  hc::rewards::TimedRewards::Instance().Claim();
  hc::rewards::TimedRewards::Instance().Claim();
  EXPECT_EQ(hc::Prefs::GetInt("MY_REWARD_KEY"), 100);
}

TEST_F(ServiceHooks, AnalyticsNamesFollowTheirFormats) {
  std::vector<std::string> names;
  hc::analytics::Analytics::SetService(std::make_unique<RecordingAnalytics>(&names));
  auto* analytics = hc::GameObject::Create("Analytics")->AddComponent<FirebaseAnalytics>();
  // The number and the string go to different overloads with different event names: 12 gives
  // level_complete_level_number12, while "12" gives level_complete_12.
  analytics->LogLevelComplete(12);
  analytics->LogLevelComplete(std::string("12"));
  analytics->LogLevelStartWithModeName(3, "X");
  analytics->LogLevelCompleteWithModeName(3, "X");
  analytics->LogLevelFail(3, "X");
  EXPECT_EQ(names, (std::vector<std::string>{"level_complete_level_number12", "level_complete_12",
                                             "level_start_mode_name_X_level_number_3",
                                             "level_complete_X_level_number3",
                                             "level_fail_X_level_number_3"}));
  // The service writes into a local list, so it is taken out before that list goes out of scope.
  hc::analytics::Analytics::SetService(nullptr);
}

// Enabling adds a click listener each time. With onButtonClick unset the listeners pile up, and
// three enablings make one click log three events; with it set one listener remains and the click
// logs once.
TEST_F(ServiceHooks, EventButtonEnabledThreeTimesLogsThreeTimesPerClickUnlessItCleansUp) {
  for (bool cleanUp : {false, true}) {
    std::vector<std::string> names;
    // Each round has its own list, so it also needs a new service pointing to it.
    hc::analytics::Analytics::SetService(std::make_unique<RecordingAnalytics>(&names));
    hc::GameObject::Create("Analytics")->AddComponent<FirebaseAnalytics>();
    auto* go = hc::GameObject::Create("Event");
    go->SetActive(false);
    auto* button = go->AddComponent<hc::Button>();
    auto* event = go->AddComponent<FirebaseEvent>();
    event->onButtonClick = cleanUp;
    event->eventName = "menu_play";
    for (int i = 0; i < 3; ++i) {
      go->SetActive(true);
      // The last pass leaves the object active, so the click happens on an enabled button after
      // three enablings and two disablings.
      if (i < 2) go->SetActive(false);
    }
    button->Click();
    EXPECT_EQ(names.size(), cleanUp ? 1u : 3u);
  }
  hc::analytics::Analytics::SetService(nullptr);
}

}  // namespace
