/*
 * Checks when a prize can be claimed, using a clock that the tests move by hand and a preferences
 * file in a temporary folder. TimedRewards is one shared instance, so the fixture configures it
 * before each test and clears its settings and listeners afterwards. The time of the last claim is
 * kept in Prefs, which lets the tests reopen the store, look for the key or write bad values into
 * it.
 */
#include "kits/rewards/timed_rewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_store.h"
#include "tests/support/temp_folder.h"

namespace hc::rewards {
namespace {

using namespace std::chrono_literals;

class TimedRewardsTest : public ::testing::Test {
 protected:
  TimedRewardsTest() {
    Prefs::Open(prefsFile());
    Configure(1h);
  }
  ~TimedRewardsTest() override {
    // The instance outlives the fixture, while the listeners and the clock capture the fixture.
    // Both must be gone before it is destroyed. Prefs is closed here because the folder holding
    // its file is removed afterwards, with the members.
    for (TimedRewards::ListenerId id : listeners) rewards.RemovePrizeClaimedListener(id);
    rewards.Configure({});
    Prefs::Close();
  }

  void Configure(std::chrono::seconds interval,
                 std::vector<Prize> prizes = {{"Coins", 50}, {"Coins", 100}, {"Gems", 5}}) {
    TimedRewardSettings settings;
    settings.prizes = std::move(prizes);
    settings.interval = interval;
    // Reads the member on each call, so a test moves time by changing now, without configuring
    // again.
    settings.now = [this] { return now; };
    rewards.Configure(settings);
  }
  TimedRewards::ListenerId Listen() {
    // The id is remembered so that the destructor can remove the listener.
    listeners.push_back(rewards.AddPrizeClaimedListener([this](int i) { claimed.push_back(i); }));
    return listeners.back();
  }
  std::filesystem::path prefsFile() const { return temp / "prefs.sqlite"; }

  Engine engine;
  testing::TempFolder temp;
  TimedRewards& rewards = TimedRewards::Instance();
  // A fixed starting point keeps the results independent of the real clock.
  std::chrono::system_clock::time_point now{1'700'000'000s};
  std::vector<TimedRewards::ListenerId> listeners;
  std::vector<int> claimed;
};

TEST_F(TimedRewardsTest, APrizeIsClaimableAtOnceThenOncePerInterval) {
  Listen();
  EXPECT_TRUE(rewards.CanClaim());
  std::optional<int> first = rewards.Claim();
  ASSERT_TRUE(first);
  EXPECT_TRUE(rewards.GetPrize(*first));
  EXPECT_EQ(claimed, std::vector<int>{*first});

  EXPECT_EQ(rewards.TimeUntilClaimable(), 1h);
  now += 59min + 59s;
  EXPECT_EQ(rewards.TimeUntilClaimable(), 1s);
  EXPECT_FALSE(rewards.Claim());
  EXPECT_EQ(claimed.size(), 1u) << "no notification while waiting";

  // Exactly one hour after the claim: the end of the interval already counts as claimable.
  now += 1s;
  EXPECT_TRUE(rewards.CanClaim());
  EXPECT_TRUE(rewards.Claim());
  EXPECT_EQ(claimed.size(), 2u);
}

TEST_F(TimedRewardsTest, TheWaitIsOnDiskAtClaimAndSurvivesAReopen) {
  ASSERT_TRUE(rewards.Claim());
  // Opens the file through a second store while Prefs still has it open, so the key is seen just
  // when it has really been written.
  EXPECT_TRUE(PrefsStore(prefsFile()).HasKey(TimedRewards::kLastClaimKey))
      << "written through before the notification";

  now += 20min;
  Prefs::Close();
  EXPECT_TRUE(rewards.CanClaim()) << "an empty store has no claim";
  Prefs::Open(prefsFile());
  // 20 of the 60 minutes passed before the reopen.
  EXPECT_EQ(rewards.TimeUntilClaimable(), 40min);
}

TEST_F(TimedRewardsTest, ClaimsPickEveryPrizeRepeatablyFromTheSeed) {
  // With no interval, 200 claims in a row succeed while the clock stands still.
  Configure(0s);
  auto draw = [&] {
    // Starting again from the same seed must give the same picks, which the second draw confirms.
    Random::InitState(7);
    std::vector<int> picks;
    for (int i = 0; i < 200; ++i) picks.push_back(*rewards.Claim());
    return picks;
  };
  std::vector<int> picks = draw();
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(draw(), picks);
}

TEST_F(TimedRewardsTest, AClockSetBackWaitsNoLongerThanOneInterval) {
  ASSERT_TRUE(rewards.Claim());
  now -= 24h;
  // The stored claim is now 24 hours ahead, so a plain subtraction would ask for 25 hours.
  EXPECT_EQ(rewards.TimeUntilClaimable(), 1h);
  // The claim still lies 23 hours ahead. Capping the wait at one interval would not be enough
  // here; it has to be counted anew from the earlier clock.
  now += 1h;
  EXPECT_TRUE(rewards.CanClaim());
}

TEST_F(TimedRewardsTest, AStoredTimeThatIsNotOneCountsAsNoClaim) {
  // Empty, not a number, trailing text, leading space, negative, and too large to fit: each reads
  // as no claim, so a damaged value cannot block the prize.
  for (const char* text : {"", "abc", "12x", " 12", "-5", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    Prefs::SetString(TimedRewards::kLastClaimKey, text);
    EXPECT_TRUE(rewards.CanClaim());
  }
  Prefs::SetInt(TimedRewards::kLastClaimKey, 5);
  EXPECT_TRUE(rewards.CanClaim()) << "a value of another type reads as missing";
}

TEST_F(TimedRewardsTest, WithoutPrizesNothingIsClaimedAndTheWaitDoesNotStart) {
  Listen();
  Configure(1h, {});
  EXPECT_FALSE(rewards.Claim());
  EXPECT_TRUE(claimed.empty());
  // A failed claim stores no time, so no wait has begun.
  EXPECT_FALSE(Prefs::HasKey(TimedRewards::kLastClaimKey));
  EXPECT_FALSE(rewards.GetPrize(0));
}

TEST_F(TimedRewardsTest, PrizesAreReadByIndex) {
  ASSERT_TRUE(rewards.GetPrize(2));
  EXPECT_EQ(rewards.GetPrize(2)->unit, "Gems");
  EXPECT_EQ(rewards.GetPrize(2)->amount, 5);
  // An index outside the list, on either side, gives an empty result.
  EXPECT_FALSE(rewards.GetPrize(3));
  EXPECT_FALSE(rewards.GetPrize(-1));
}

TEST_F(TimedRewardsTest, AListenerRemovedBeforeOrDuringANotificationIsNotCalled) {
  Configure(0s);
  std::vector<std::string> calls;
  // Captured by reference, because the first listener is registered before the second one's id is
  // known.
  TimedRewards::ListenerId second = 0;
  listeners.push_back(rewards.AddPrizeClaimedListener([&](int) {
    calls.push_back("first");
    rewards.RemovePrizeClaimedListener(second);
  }));
  second = rewards.AddPrizeClaimedListener([&](int) { calls.push_back("second"); });
  TimedRewards::ListenerId third =
      rewards.AddPrizeClaimedListener([&](int) { calls.push_back("third"); });
  listeners.push_back(third);

  ASSERT_TRUE(rewards.Claim());
  // The second listener was registered when the claim began, but is removed before its turn; the
  // third is still reached.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

  rewards.RemovePrizeClaimedListener(third);
  ASSERT_TRUE(rewards.Claim());
  // The first listener removes the second again here, and removing an id that is already gone has
  // no effect.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first"}));
}

}  // namespace
}  // namespace hc::rewards
