/*
 * Works out the wait from a single stored claim time and the configured clock, so no timer has to
 * run. Claim goes through the same check as TimeUntilClaimable, stores the new time, and only then
 * calls the listeners. Text that cannot be read as a time counts as no claim.
 */
#include "kits/rewards/timed_rewards.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/prefs.h"

namespace hc::rewards {

TimedRewards& TimedRewards::Instance() { return CurrentService<TimedRewards>(); }

void TimedRewards::Configure(TimedRewardSettings settings) { settings_ = std::move(settings); }

std::optional<Prize> TimedRewards::GetPrize(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= settings_.prizes.size()) return {};
  return settings_.prizes[static_cast<std::size_t>(index)];
}

std::chrono::seconds TimedRewards::TimeUntilClaimable() {
  std::optional<std::chrono::seconds> last = LastClaim();
  if (!last) return std::chrono::seconds::zero();
  std::chrono::seconds now = Now();
  if (*last > now) {
    // The corrected time is stored, so the wait counts down from here instead of staying at a full
    // interval until the clock catches up.
    SetLastClaim(now);
    last = now;
  }
  // With an interval of 4 hours, a claim 1 hour ago leaves 3 hours.
  std::chrono::seconds elapsed = now - *last;
  return elapsed >= settings_.interval ? std::chrono::seconds::zero()
                                       : settings_.interval - elapsed;
}

std::optional<int> TimedRewards::Claim() {
  if (settings_.prizes.empty() || !CanClaim()) return {};
  int index = Random::Range(0, static_cast<int>(settings_.prizes.size()));
  SetLastClaim(Now());
  // Durable before anyone hears of it, so that a crash cannot pay the same wait twice.
  Prefs::Flush();
  // Listeners may add or remove entries while being called, so the loop walks a copy of the ids
  // and looks each one up again. One added during the calls first hears of the next claim.
  std::vector<ListenerId> ids;
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (ListenerId id : ids) {
    auto found = listeners_.find(id);
    if (found == listeners_.end()) continue;
    PrizeClaimedListener listener = found->second;  // it may remove itself
    listener(index);
  }
  return index;
}

TimedRewards::ListenerId TimedRewards::AddPrizeClaimedListener(PrizeClaimedListener listener) {
  // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer listener.
  ListenerId id = ++nextId_;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void TimedRewards::RemovePrizeClaimedListener(ListenerId id) { listeners_.erase(id); }

std::chrono::seconds TimedRewards::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(settings_.now().time_since_epoch());
}

std::optional<std::chrono::seconds> TimedRewards::LastClaim() const {
  std::string text = Prefs::GetString(kLastClaimKey);
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be one non-negative number: "12x" and "-5" are both rejected.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0) {
    return {};
  }
  return std::chrono::seconds(seconds);
}

void TimedRewards::SetLastClaim(std::chrono::seconds time) {
  Prefs::SetString(kLastClaimKey, std::to_string(time.count()));
}

}  // namespace hc::rewards
