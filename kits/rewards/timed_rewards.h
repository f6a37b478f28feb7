#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "kits/rewards/prize.h"

namespace hc::rewards {

struct TimedRewardSettings {
  std::vector<Prize> prizes = {{"Coins", 50},  {"Coins", 100}, {"Coins", 150}, {"Coins", 200},
                               {"Coins", 300}, {"Coins", 500}, {"Coins", 750}, {"Coins", 1000}};
  // Real time between two claims.
  std::chrono::seconds interval = std::chrono::hours(4);
  // The wall clock the wait is measured on.
  std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
};

// The timed-reward package: a prize wheel that pays one prize per interval of real time. The
// time of the last claim lives in the preferences store, so the wait goes on across restarts;
// before the first claim a prize is claimable at once. Main thread only.
class TimedRewards {
 public:
  using PrizeClaimedListener = std::function<void(int prizeIndex)>;
  using ListenerId = std::uint64_t;

  // Seconds since the Unix epoch, as text.
  static constexpr std::string_view kLastClaimKey = "TimedRewardsLastClaim";

  // The current engine's, one of its services.
  static TimedRewards& Instance();

  // Listeners stay.
  void Configure(TimedRewardSettings settings);
  const std::vector<Prize>& prizes() const { return settings_.prizes; }
  std::chrono::seconds interval() const { return settings_.interval; }
  // None outside the list.
  std::optional<Prize> GetPrize(int index) const;

  // Zero when a prize is claimable. A last claim later than now (the clock was set back)
  // counts as now, so the wait never exceeds one interval.
  std::chrono::seconds TimeUntilClaimable();
  bool CanClaim() { return TimeUntilClaimable() == std::chrono::seconds::zero(); }
  // Picks a prize with the engine's random generator, starts the next wait and writes it to
  // disk, then tells every listener the prize's index, which it returns. None, and nothing
  // changes, while waiting or without prizes.
  std::optional<int> Claim();

  ListenerId AddPrizeClaimedListener(PrizeClaimedListener listener);
  // Safe from inside a notification: a listener removed then is not called.
  void RemovePrizeClaimedListener(ListenerId id);

 private:
  std::chrono::seconds Now() const;
  // None when there was no claim yet, or the stored text is not a time since the epoch.
  std::optional<std::chrono::seconds> LastClaim() const;
  void SetLastClaim(std::chrono::seconds time);

  TimedRewardSettings settings_;
  std::map<ListenerId, PrizeClaimedListener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace hc::rewards
