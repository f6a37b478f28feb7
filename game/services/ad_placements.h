#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "kits/ads/ad_types.h"

// Components that place ads on screens and buttons; each only calls the advertising service.

// Shows the banner 0.1 s after being enabled; hides it when disabled or destroyed.
class ShowBanner : public hc::Component {
 public:
  bool onEnable = true;
  hc::ads::BannerPosition bannerPosition = hc::ads::BannerPosition::Top;
  hc::ads::BannerType bannerType = hc::ads::BannerType::Adaptive;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ShowAd();
  void HideAd();
};

// The medium rectangle, following its component's visibility like the banner.
class ShowMRecAd : public hc::Component {
 public:
  bool onEnable = true;
  hc::ads::BannerPosition bannerPosition = hc::ads::BannerPosition::BottomLeft;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ShowAd();
  void HideAd();
};

// An interstitial on every enabling and/or on every click of the button on the same object.
class ShowInterstitialAd : public hc::Component {
 public:
  bool onButtonClick = false;
  bool onEnable = false;
  // Found at creation on the same object.
  hc::Ref<hc::Button> _btnComp;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowAd();
};

// A rewarded-video button: each click grants `AfterRewardAd` through the rewarded-offer order.
class ShowRewardAd : public hc::Component {
 public:
  bool onButtonClick = true;
  // Found at creation on the same object.
  hc::Ref<hc::Button> _btnComp;
  hc::Event<> AfterRewardAd;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowAd();
};
