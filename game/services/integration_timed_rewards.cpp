/*
 * Listens for claimed prizes while enabled and adds each amount to a stored total.
 */
#include "game/services/integration_timed_rewards.h"

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "kits/rewards/timed_rewards.h"

void IntegrationTimedRewards::OnEnable() {
  hc::Ref<IntegrationTimedRewards> self(this);
  subscription_ = hc::rewards::TimedRewards::Instance().AddPrizeClaimedListener([self](int index) {
    if (self) self->OnClaimPrizeTimedRewards(index);
  });
  // The flag, not the id, tells whether a listener exists, so a repeated OnDisable removes nothing
  // twice.
  subscribed_ = true;
}

void IntegrationTimedRewards::OnDisable() {
  if (subscribed_) hc::rewards::TimedRewards::Instance().RemovePrizeClaimedListener(subscription_);
  subscribed_ = false;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  auto prize = hc::rewards::TimedRewards::Instance().GetPrize(index);
  if (!prize) return;
  hc::log::Info(prize->unit);
  hc::log::Info(std::to_string(prize->amount));
  // Adds to the stored total: 50 held and a prize of 20 leave 70. An unknown prize has already
  // returned above.
  hc::Prefs::SetInt("MY_REWARD_KEY", hc::Prefs::GetInt("MY_REWARD_KEY", 0) + prize->amount);
  hc::Prefs::Flush();
}
