#pragma once

#include "kits/ads/ad_types.h"

namespace hc::ads {

// The advertising service as the game sees it: exactly the requests the game makes. The house
// service implements it locally; a network backend can take its place. Main thread only.
class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service; nothing shows before. There is no completion callback.
  virtual void Initialize() = 0;

  // The one banner: showing it again moves it or changes its type.
  virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
  virtual void HideBanner() = 0;

  // The one medium rectangle, independent of the banner.
  virtual void ShowMediumRectangle(BannerPosition position) = 0;
  virtual void HideMediumRectangle() = 0;

  // Full-screen placements. `onClosed`, when given, runs once the ad that this request showed
  // closes; a request that shows nothing never calls it.
  virtual void ShowInterstitial(AdClosed onClosed) = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual void ShowRewardedVideo(AdClosed onClosed) = 0;
  virtual void ShowRewardedInterstitial(AdClosed onClosed) = 0;
};

}  // namespace hc::ads
