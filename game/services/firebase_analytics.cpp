/*
 * Builds event names from level numbers and modes and sends them through the two LogEvent
 * overloads, the only places that reach the analytics service. Other components find the instance
 * through Ins, set in Awake.
 */
#include "game/services/firebase_analytics.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "kits/analytics/analytics.h"

hc::Ref<FirebaseAnalytics> FirebaseAnalytics::Ins;

void FirebaseAnalytics::Awake() { Ins = this; }

void FirebaseAnalytics::Start() { hc::DontDestroyOnLoad(gameObject()); }

void FirebaseAnalytics::LogEvent(std::string eventName) {
  hc::analytics::Analytics::Service().LogEvent(eventName);
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, const std::string& paramName,
                                 const std::string& paramValue) {
  hc::analytics::Analytics::Service().LogEvent(eventName, paramName, paramValue);
}

void FirebaseAnalytics::LogLevelStart(int levelNum) { LogEvent(fmt::format("level_start_{0}", levelNum)); }

void FirebaseAnalytics::LogLevelStartWithModeName(int levelNum, const std::string& modeName) {
  // Level 3 of a mode "city" gives "level_start_mode_name_city_level_number_3".
  LogEvent(fmt::format("level_start_mode_name_{0}_level_number_{1}", modeName, levelNum));
}

void FirebaseAnalytics::LogLevelModeSelection(std::string modeName) {
  // Shares its prefix with LogLevelStartWithModeName; only the missing level number tells the two
  // events apart.
  LogEvent("level_start_mode_name_" + modeName);
}

// The text and number overloads log different events: "7" gives "level_complete_7", but 7 gives
// "level_complete_level_number7". Changing an argument's type therefore changes the event name.
void FirebaseAnalytics::LogLevelComplete(std::string levelNum) { LogEvent("level_complete_" + levelNum); }

void FirebaseAnalytics::LogLevelComplete(int levelNum) {
  LogEvent(fmt::format("level_complete_level_number{0}", levelNum));
}

void FirebaseAnalytics::LogLevelCompleteWithModeName(int levelNum, const std::string& modeName) {
  LogEvent(fmt::format("level_complete_{0}_level_number{1}", modeName, levelNum));
}

void FirebaseAnalytics::LogLevelFail(std::string levelNum) { LogEvent("level_fail_" + levelNum); }

void FirebaseAnalytics::LogLevelFail(int levelNum, const std::string& modeName) {
  LogEvent(fmt::format("level_fail_{0}_level_number_{1}", modeName, levelNum));
}

void FirebaseAnalytics::LogAdShowing(std::string AdType) { LogEvent("ShowingAd_" + AdType); }
