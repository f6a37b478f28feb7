#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kits/ads/ad_overlay.h"
#include "kits/ads/ad_request.h"
#include "kits/ads/ad_request_log.h"
#include "kits/ads/ad_service.h"

namespace hc::ads {

struct HouseAdSettings {
  // Whether a rewarded video is ready once the service is initialised.
  bool rewardedVideoReady = true;
  // Where requests are appended; empty: "ads.sqlite" in the data folder. Opened at the first
  // request.
  std::filesystem::path logFile;
  // How many of the newest requests `requests()` keeps: a long session must not grow memory.
  std::size_t mostRequestsInMemory = 1000;
};

// The local house-ads service. It always has an ad of its own to show once initialised (a
// rewarded video only while the readiness setting says so), keeps what is showing in
// `overlay()` for the window layer to draw, and records every request in its log file and the
// newest ones in memory. Requests made before Initialize show nothing.
class HouseAdService final : public AdService {
 public:
  explicit HouseAdService(HouseAdSettings settings = {});
  ~HouseAdService() override;

  void Initialize() override;
  void ShowBanner(BannerPosition position, BannerType type) override;
  void HideBanner() override;
  void ShowMediumRectangle(BannerPosition position) override;
  void HideMediumRectangle() override;
  // One full-screen ad at a time: a request while one is showing shows nothing.
  void ShowInterstitial(AdClosed onClosed) override;
  bool IsRewardedVideoReady() override;
  // Shows nothing unless a rewarded video is ready.
  void ShowRewardedVideo(AdClosed onClosed) override;
  void ShowRewardedInterstitial(AdClosed onClosed) override;

  bool initialized() const { return initialized_; }
  void SetRewardedVideoReady(bool ready) { settings_.rewardedVideoReady = ready; }

  const AdOverlay& overlay() const { return overlay_; }
  // The player pressed the full-screen ad's close button: the ad goes, then the handler of the
  // request that showed it runs (it may show the next ad). Nothing when no ad is showing.
  void CloseOverlay();

  // The newest requests (at most `mostRequestsInMemory`), oldest first.
  const std::deque<AdRequest>& requests() const { return requests_; }

 private:
  bool RewardedVideoReady() const { return initialized_ && settings_.rewardedVideoReady; }
  bool ShowFullScreen(FullScreenAd ad, AdClosed onClosed);
  void Record(std::string operation, nlohmann::json parameters);
  void Append(const AdRequest& request);

  HouseAdSettings settings_;
  bool initialized_ = false;
  AdOverlay overlay_;
  AdClosed onClosed_;
  std::deque<AdRequest> requests_;
  std::unique_ptr<AdRequestLog> log_;
  bool logOpenTried_ = false;
  bool appendFailing_ = false;
};

}  // namespace hc::ads
