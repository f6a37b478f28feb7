/*
 * Runs the advertising service locally: show and hide calls change the overlay, and every service
 * call is recorded with its outcome, in memory and, when it can be opened, in the SQLite log.
 * Banner, rectangle and full-screen ad are separate slots, and showing in each requires Initialize
 * first. A full-screen ad stays until CloseOverlay, which clears it and then runs the handler
 * stored when it was shown.
 */
#include "kits/ads/house_ad_service.h"

#include <chrono>
#include <utility>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

namespace hc::ads {
namespace {

// By name, so that the log reads without the numbering at hand; a value outside the
// enumeration is kept as its number.
template <typename E>
nlohmann::json EnumValue(E value) {
  std::string_view name = NameOf(value);
  return name.empty() ? nlohmann::json(static_cast<int>(value)) : nlohmann::json(name);
}

}  // namespace

HouseAdService::HouseAdService(HouseAdSettings settings) : settings_(std::move(settings)) {}

HouseAdService::~HouseAdService() = default;

void HouseAdService::Initialize() {
  initialized_ = true;
  Record("Initialize", nlohmann::json::object());
}

void HouseAdService::ShowBanner(BannerPosition position, BannerType type) {
  // Before Initialize the overlay stays as it is, yet the call is still recorded, with shown
  // false.
  if (initialized_) overlay_.banner = BannerAd{position, type};
  Record("ShowBanner",
         {{"position", EnumValue(position)}, {"type", EnumValue(type)}, {"shown", initialized_}});
}

void HouseAdService::HideBanner() {
  overlay_.banner.reset();
  Record("HideBanner", nlohmann::json::object());
}

void HouseAdService::ShowMediumRectangle(BannerPosition position) {
  if (initialized_) overlay_.mediumRectangle = MediumRectangleAd{position};
  Record("ShowMediumRectangle", {{"position", EnumValue(position)}, {"shown", initialized_}});
}

void HouseAdService::HideMediumRectangle() {
  overlay_.mediumRectangle.reset();
  Record("HideMediumRectangle", nlohmann::json::object());
}

void HouseAdService::ShowInterstitial(AdClosed onClosed) {
  // Noted before the move below, after which onClosed no longer tells whether a handler was given.
  bool handler = static_cast<bool>(onClosed);
  bool shown = ShowFullScreen(FullScreenAd::Interstitial, std::move(onClosed));
  Record("ShowInterstitial", {{"onClosed", handler}, {"shown", shown}});
}

bool HouseAdService::IsRewardedVideoReady() {
  bool ready = RewardedVideoReady();
  Record("IsRewardedVideoReady", {{"ready", ready}});
  return ready;
}

void HouseAdService::ShowRewardedVideo(AdClosed onClosed) {
  bool handler = static_cast<bool>(onClosed);
  bool shown =
      RewardedVideoReady() && ShowFullScreen(FullScreenAd::RewardedVideo, std::move(onClosed));
  Record("ShowRewardedVideo", {{"onClosed", handler}, {"shown", shown}});
}

void HouseAdService::ShowRewardedInterstitial(AdClosed onClosed) {
  bool handler = static_cast<bool>(onClosed);
  bool shown = ShowFullScreen(FullScreenAd::RewardedInterstitial, std::move(onClosed));
  Record("ShowRewardedInterstitial", {{"onClosed", handler}, {"shown", shown}});
}

void HouseAdService::CloseOverlay() {
  if (!overlay_.fullScreen) return;
  overlay_.fullScreen.reset();
  // The slot and the stored handler are both emptied before the call, so the handler may itself
  // show another full-screen ad without its new handler being lost.
  AdClosed handler = std::exchange(onClosed_, nullptr);
  if (handler) handler();
}

bool HouseAdService::ShowFullScreen(FullScreenAd ad, AdClosed onClosed) {
  // Refusing before anything is stored keeps the handler of the ad already on screen.
  if (!initialized_ || overlay_.fullScreen) return false;
  overlay_.fullScreen = ad;
  onClosed_ = std::move(onClosed);
  return true;
}

void HouseAdService::Record(std::string operation, nlohmann::json parameters) {
  requests_.push_back(
      {std::chrono::system_clock::now(), std::move(operation), std::move(parameters)});
  // Runs before the trimming, so the request reaches the log even when the memory limit is zero.
  Append(requests_.back());
  while (requests_.size() > settings_.mostRequestsInMemory) requests_.pop_front();
}

void HouseAdService::Append(const AdRequest& request) {
  // The log is opened on the first request and tried only once; after a failure log_ stays null.
  if (!logOpenTried_) {
    logOpenTried_ = true;
    std::filesystem::path file =
        settings_.logFile.empty() ? DataFolder::Path() / "ads.sqlite" : settings_.logFile;
    auto opened = AdRequestLog::Open(file);
    if (opened) {
      log_ = std::move(opened).Value();
    } else {
      log::EngineError(opened.Error() + "; ad requests are kept in memory only");
    }
  }
  if (!log_) return;
  Status appended = log_->Append(request);
  // Reports only the first of a run of failures: fail, fail, success, fail logs two errors.
  if (!appended && !appendFailing_) {
    log::EngineError(appended.Message() + "; the request is kept in memory only");
  }
  appendFailing_ = !appended;
}

}  // namespace hc::ads
