/*
 * Runs the reward callback between the readiness check and the ad, so the grant cannot alter which
 * ad is chosen.
 */
#include "game/services/rewarded_offer.h"

#include "kits/ads/ads.h"

void RunRewardedOffer(const std::function<void()>& grant) {
  hc::ads::AdService& ads = hc::ads::Ads::Service();
  const bool videoReady = ads.IsRewardedVideoReady();
  grant();
  if (videoReady) {
    ads.ShowRewardedVideo({});
  } else {
    ads.ShowRewardedInterstitial({});
  }
}
