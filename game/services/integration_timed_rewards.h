#pragma once

#include <cstdint>

#include "engine/core/component.h"

// Adds the amounts of claimed timed-reward prizes to the preference "MY_REWARD_KEY".
class IntegrationTimedRewards : public hc::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeTimedRewards(int index);

 private:
  std::uint64_t subscription_ = 0;
  bool subscribed_ = false;
};
