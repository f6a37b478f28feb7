/*
 * Makes the service components known to the engine's type registry under string names, with the
 * fields and operations that can be reached by name. The strings are separate from the C++
 * identifiers, so renaming a member does not rename its entry.
 */
#include "game/services/services_types.h"

#include "engine/core/type_registry.h"
#include "game/services/ad_placements.h"
#include "game/services/firebase_analytics.h"
#include "game/services/firebase_event.h"
#include "game/services/initialize_firebase.h"
#include "game/services/integration_timed_rewards.h"

void RegisterServicesTypes() {
  // ShowAd is registered under the same name that OnEnable passes to Invoke, so the two strings
  // need to stay alike.
  hc::TypeBuilder<ShowBanner>("ShowBanner")
      .Field("onEnable", &ShowBanner::onEnable)
      .Field("bannerPosition", &ShowBanner::bannerPosition)
      .Field("bannerType", &ShowBanner::bannerType)
      .Op("ShowAd", &ShowBanner::ShowAd)
      .Op("HideAd", &ShowBanner::HideAd)
      .Register();
  hc::TypeBuilder<ShowMRecAd>("ShowMRecAd")
      .Field("onEnable", &ShowMRecAd::onEnable)
      .Field("bannerPosition", &ShowMRecAd::bannerPosition)
      .Op("ShowAd", &ShowMRecAd::ShowAd)
      .Op("HideAd", &ShowMRecAd::HideAd)
      .Register();
  // Awake assigns _btnComp from the same object, so a value set through this field before then is
  // replaced.
  hc::TypeBuilder<ShowInterstitialAd>("ShowInterstitialAd")
      .Field("onButtonClick", &ShowInterstitialAd::onButtonClick)
      .Field("onEnable", &ShowInterstitialAd::onEnable)
      .Field("_btnComp", &ShowInterstitialAd::_btnComp)
      .Op("ShowAd", &ShowInterstitialAd::ShowAd)
      .Register();
  // AfterRewardAd is a field so that the reward's listeners can be attached from outside the
  // class.
  hc::TypeBuilder<ShowRewardAd>("ShowRewardAd")
      .Field("onButtonClick", &ShowRewardAd::onButtonClick)
      .Field("_btnComp", &ShowRewardAd::_btnComp)
      .Field("AfterRewardAd", &ShowRewardAd::AfterRewardAd)
      .Op("ShowAd", &ShowRewardAd::ShowAd)
      .Register();
  // The subscription id and its flag are left out: they are private and only mean something while
  // the component is enabled.
  hc::TypeBuilder<IntegrationTimedRewards>("IntegrationTimedRewards")
      .Op("OnClaimPrizeTimedRewards", &IntegrationTimedRewards::OnClaimPrizeTimedRewards)
      .Register();
  using LogByName = void (FirebaseAnalytics::*)(std::string);
  using LogTextLevel = void (FirebaseAnalytics::*)(std::string);
  // LogEvent, LogLevelComplete and LogLevelFail are overloaded, so the casts choose the version
  // taking one string. The number overloads and the ones with a mode name are not registered and
  // can be called only from C++.
  hc::TypeBuilder<FirebaseAnalytics>("FirebaseAnalytics")
      .StaticField("Ins", &FirebaseAnalytics::Ins)
      .Op("LogEvent", static_cast<LogByName>(&FirebaseAnalytics::LogEvent))
      .Op("LogLevelStart", &FirebaseAnalytics::LogLevelStart)
      .Op("LogLevelModeSelection", &FirebaseAnalytics::LogLevelModeSelection)
      .Op("LogLevelComplete", static_cast<LogTextLevel>(&FirebaseAnalytics::LogLevelComplete))
      .Op("LogLevelFail", static_cast<LogTextLevel>(&FirebaseAnalytics::LogLevelFail))
      .Op("LogAdShowing", &FirebaseAnalytics::LogAdShowing)
      .Register();
  hc::TypeBuilder<InitializeFirebase>("InitializeFirebase").Register();
  hc::TypeBuilder<FirebaseEvent>("FirebaseEvent")
      .Field("onButtonClick", &FirebaseEvent::onButtonClick)
      .Field("eventName", &FirebaseEvent::eventName)
      .Field("btnComp", &FirebaseEvent::btnComp)
      .Op("CheckEvent", &FirebaseEvent::CheckEvent)
      .Register();
}
