/*
 * Ties ad calls to component and button events. Banners and medium rectangles appear shortly after
 * enabling and are hidden on disable and destroy; interstitial and reward components find their
 * button in Awake, listen to it while enabled and drop its listeners on disable.
 */
#include "game/services/ad_placements.h"

#include "engine/core/game_object.h"
#include "game/services/rewarded_offer.h"
#include "kits/ads/ads.h"

namespace {
hc::ads::AdService& Service() { return hc::ads::Ads::Service(); }
constexpr float kShowDelay = 0.1f;
}  // namespace

void ShowBanner::OnEnable() {
  // ShowAd is invoked by name, so the string must follow any renaming.
  if (onEnable) Invoke("ShowAd", kShowDelay);
}
void ShowBanner::OnDisable() { HideAd(); }
void ShowBanner::OnDestroy() { HideAd(); }
void ShowBanner::ShowAd() { Service().ShowBanner(bannerPosition, bannerType); }
void ShowBanner::HideAd() { Service().HideBanner(); }

void ShowMRecAd::OnEnable() {
  if (onEnable) Invoke("ShowAd", kShowDelay);
}
void ShowMRecAd::OnDisable() { HideAd(); }
void ShowMRecAd::OnDestroy() { HideAd(); }
void ShowMRecAd::ShowAd() { Service().ShowMediumRectangle(bannerPosition); }
void ShowMRecAd::HideAd() { Service().HideMediumRectangle(); }

void ShowInterstitialAd::Awake() { _btnComp = GetComponent<hc::Button>(); }

void ShowInterstitialAd::OnEnable() {
  if (_btnComp && onButtonClick) {
    hc::Ref<ShowInterstitialAd> self(this);
    _btnComp->onClick.AddListener([self] {
      if (self) self->ShowAd();
    });
  }
  if (onEnable) ShowAd();
}

void ShowInterstitialAd::OnDisable() {
  // Clears every listener on the button, not just the one added in OnEnable.
  if (_btnComp && onButtonClick) _btnComp->onClick.RemoveAllListeners();
}

void ShowInterstitialAd::ShowAd() { Service().ShowInterstitial({}); }

void ShowRewardAd::Awake() { _btnComp = GetComponent<hc::Button>(); }

void ShowRewardAd::OnEnable() {
  if (_btnComp && onButtonClick) {
    hc::Ref<ShowRewardAd> self(this);
    _btnComp->onClick.AddListener([self] {
      if (self) self->ShowAd();
    });
  }
}

void ShowRewardAd::OnDisable() {
  if (_btnComp && onButtonClick) _btnComp->onClick.RemoveAllListeners();
}

void ShowRewardAd::ShowAd() {
  // A bare this is enough, because RunRewardedOffer calls the grant before it returns and does not
  // store it.
  RunRewardedOffer([this] { AfterRewardAd.Invoke(); });
}
